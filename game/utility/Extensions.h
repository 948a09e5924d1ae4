#pragma once

#include "engine/core/EnumInfo.h"
#include "engine/core/Random.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

namespace game {

// An enum can give some enumerators a description text with a free function found by
// argument-dependent lookup, next to its EnumNames:
//   inline const std::vector<std::pair<int, std::string_view>>& EnumDescriptions(MyEnum);
template <class E>
concept DescribedEnum = requires(E e) {
    { EnumDescriptions(e) } -> std::convertible_to<const std::vector<std::pair<int, std::string_view>>&>;
};

// Functions on enums, lists and scroll views.
class Extensions {
public:
    // The enumerator's description text when it has one, else its name; the number itself for a
    // value that is no declared enumerator.
    template <class E>
    requires std::is_enum_v<E>
    static std::string ToDescription(E value);

    // Shuffles in place with the engine's random source: a forward Fisher-Yates pass, element i
    // swapped with one drawn from [i, n). Lists of fewer than two elements are left alone.
    template <class T> static void Shuffle(std::vector<T>& list);

    // The scroll view's content position that brings `child` into view: minus the sum of the
    // viewport's and the child's local positions, after the user interface is laid out.
    static glm::vec2 GetSnapToPositionToBringChildIntoView(const engine::ScrollRect& scrollView,
                                                           const engine::RectTransform& child);
};

template <class E>
requires std::is_enum_v<E> std::string Extensions::ToDescription(E value) {
    const int raw = static_cast<int>(value);
    if constexpr (DescribedEnum<E>) {
        for (const auto& [v, text] : EnumDescriptions(value)) {
            if (v == raw)
                return std::string(text);
        }
    }
    if (const std::string_view* name = EnumNames(value).NameOf(raw))
        return std::string(*name);
    return std::to_string(raw);
}

template <class T> void Extensions::Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    if (n - 1 < 1)
        return;
    for (int i = 0; i < n - 1; ++i) {
        const int r = engine::Random::Range(i, n);
        using std::swap;
        swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(r)]);
    }
}

} // namespace game
