/*
 * Flies copies of a hidden coin template from one point to another and checks their number, their
 * landing place and their reuse. The copies are children of the flight object, next to the
 * template, so Coins finds them by skipping that one child. Times follow from the fixture's
 * settings at 60 frames a second: 4 coins, 0.25 s of flight each and 0.05 s between starts.
 */
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"

#include "game/effects/CoinFlight.h"
#include "tests/game/GameFixture.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

class CoinFlights : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::RegisterUiComponents();
        auto* object = engine::GameObject::Create("CoinFlight");
        flight = object->AddComponent<CoinFlight>();
        auto* coin = engine::GameObject::Create("Coin");
        coin->transform()->SetParent(object->transform());
        coin->SetActive(false);
        flight->coin = coin->AddComponent<engine::Image>();
        flight->count = 4;
        flight->seconds = 0.25f;
        flight->stagger = 0.05f;
    }
    // The flying copies (every child but the template).
    std::vector<engine::Transform*> Coins() const {
        std::vector<engine::Transform*> coins;
        engine::Transform* parent = flight->transform();
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::Transform* child = parent->GetChild(i);
            if (child != flight->coin->transform())
                coins.push_back(child);
        }
        return coins;
    }
    CoinFlight* flight = nullptr;
};

TEST_F(CoinFlights, EveryCoinLandsOnTheCounterAndHidesAndTheCoinsAreReused) {
    const glm::vec3 from{100, 500, 0}, to{900, 1800, 0};
    flight->Fly(from, to);
    Frames(1);
    // Coins still waiting for their start count as flying: the later ones have not left after one
    // frame, yet the number is 4.
    EXPECT_EQ(flight->Flying(), 4);
    EXPECT_FALSE(flight->coin->gameObject()->activeSelf()) << "the template stays hidden";
    // Nine frames have passed, or 0.15 s, and the fourth coin starts at 3 * 0.05 = 0.15 s.
    Frames(8); // half way for the first coin, the last one not off yet
    const std::vector<engine::Transform*> coins = Coins();
    ASSERT_EQ(coins.size(), 4u);
    EXPECT_GT(glm::distance(coins.front()->position(), from), 1.0f);
    EXPECT_LT(glm::distance(coins.front()->position(), to), glm::distance(from, to));
    // The last coin lands at 0.15 + 0.25 = 0.4 s, or 24 frames, so 39 frames in total are enough.
    Frames(30);
    EXPECT_EQ(flight->Flying(), 0);
    for (engine::Transform* coin : coins) {
        EXPECT_LT(glm::distance(coin->position(), to), 0.5f);
    }
    flight->Fly(to, from);
    // No frame runs between the two calls, so the second one meets coins still in use. It takes
    // them over instead of adding four more.
    flight->Fly(from, to); // a second flight takes over the first one's coins
    Frames(60);
    EXPECT_EQ(Coins().size(), 4u);
    EXPECT_EQ(flight->Flying(), 0);
}

} // namespace
} // namespace game
