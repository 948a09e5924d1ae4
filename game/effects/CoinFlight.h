#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Image;
} // namespace engine

namespace game {

// A handful of coins that fly on a short arc from one place of the screen to another -- a reward
// going into the coin counter. The coins are copies of `coin` (an inactive image under this object),
// made once and reused; a new flight takes over the coins of one still in the air.
class CoinFlight : public engine::Behaviour {
public:
    engine::Ref<engine::Image> coin;
    int count = 6;
    float seconds = 0.3f;  // each coin's flight
    float stagger = 0.02f; // between two coins' take-offs

    void Reflect(engine::FieldVisitor& v) override;
    // Positions in the canvas's world space (a RectTransform's position).
    void Fly(glm::vec3 from, glm::vec3 to);
    // Coins in the air (shown), for tests and tools.
    int Flying() const;

private:
    void MakeCoins();

    std::vector<engine::Ref<engine::Image>> coins_;
};

} // namespace game
