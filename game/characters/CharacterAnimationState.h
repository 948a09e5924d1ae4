/*
 * Numbers the character states and maps each number to its name. CharAnimController builds
 * animator state names from these names and indexes its variant counts by the numbers.
 */
#pragma once

#include "engine/core/EnumInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// PlayState receives these numbers from data, so renumbering a state changes what existing data
// plays.
enum class CharacterAnimationState : int32_t {
    Idle = 0,
    Run = 1,
    Win = 2,
    Die = 3,
    IdleSad = 4,
    Walk = 5,
    Surprise = 6,
    Scare = 7,
    Attack = 8,
    Jump = 9,
};

// Must grow with the enumeration, because it bounds PlayState and sizes the variant list.
inline constexpr int kCharacterAnimationStateCount = 10;

// The argument only selects the overload by type; its value is not read.
inline const engine::EnumInfo& EnumNames(CharacterAnimationState) {
    static const engine::EnumInfo info{{{"Idle", 0},
                                        {"Run", 1},
                                        {"Win", 2},
                                        {"Die", 3},
                                        {"IdleSad", 4},
                                        {"Walk", 5},
                                        {"Surprise", 6},
                                        {"Scare", 7},
                                        {"Attack", 8},
                                        {"Jump", 9}}};
    return info;
}

// "IdleSad" for CharacterAnimationState::IdleSad; "" for a value outside the enumeration.
inline std::string_view StateName(CharacterAnimationState state) {
    const std::string_view* name = EnumNames(state).NameOf(static_cast<int>(state));
    return name ? *name : std::string_view();
}

} // namespace game
