#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>

#include <vector>

namespace game {

// Confetti on a canvas (the shop's celebration): Play() throws `count` paper pieces up from the
// bottom middle of the rectangle in a cone of `spreadAngle` degrees; they tumble, fall under
// `gravity` and fade out over the last quarter of `lifetime`. Canvas units, unscaled time, the
// game's random source. It takes no pointer input.
class UIConfetti : public engine::Graphic {
public:
    int count = 90;
    float lifetime = 2.2f;
    glm::vec2 speed{1100.0f, 1900.0f}; // canvas units per second, min and max
    float spreadAngle = 40.0f;         // half-angle of the cone around straight up
    float gravity = 2600.0f;
    glm::vec2 pieceSize{22.0f, 34.0f};
    std::vector<engine::Color> colors;

    UIConfetti();

    void Play();
    void Stop();
    bool IsPlaying() const { return !pieces_.empty(); }

    bool Raycast(glm::vec2 screen) const override;
    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
    void Draw(engine::UiDrawContext& context) override;

private:
    struct Piece {
        glm::vec2 position{0.0f}; // local units
        glm::vec2 velocity{0.0f};
        float angle = 0; // radians
        float spin = 0;  // radians per second
        float flip = 0;  // phase of the tumble that narrows the piece
        float age = 0;
        engine::Color color;
    };
    std::vector<Piece> pieces_;
};

} // namespace game
