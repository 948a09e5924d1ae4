#pragma once

#include "engine/core/FieldVisitor.h"

namespace game {

// The saved statistics record (stored and loaded; nothing reads it yet).
struct GameStats {
    int GamePlayCount = 0;
    int TotalScore = 0;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("GamePlayCount", GamePlayCount);
        v.Field("TotalScore", TotalScore);
    }
};

} // namespace game
