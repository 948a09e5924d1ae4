#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>

namespace game {

// How many variants of one character state the animator holds; `Name` only labels the entry.
struct CharAnim {
    std::string Name;
    int NumAnims = 0;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("NumAnims", NumAnims);
    }
};

} // namespace game
