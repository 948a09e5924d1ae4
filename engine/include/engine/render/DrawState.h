#pragma once

#include "engine/render/BlendMode.h"
#include "engine/render/IntRect.h"

#include <optional>

namespace engine {

class Texture;

// What consecutive submissions must share to be drawn by one call.
struct DrawState {
    // Not owned; must stay alive until the DrawList that holds it is flushed. Null: untextured.
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    // Scissor rectangle in target pixels; nothing is drawn outside it. Empty optional: no clipping.
    std::optional<IntRect> clip;

    bool operator==(const DrawState&) const = default;
};

} // namespace engine
