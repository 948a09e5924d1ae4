// A later step opened once two earlier ones are done, in either order.
#include "game/mechanics/StepGate.h"
#include "game/mechanics/TypePlay.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

// Two pieces feed one gate, which should turn one object on and another off when it opens. The
// object to enable starts inactive, so finding it active later can be put down to the gate.
class StepGateTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        banner = Make("Banner")->AddComponent<game::TypePlay>();
        cake = Make("Cake")->AddComponent<game::TypePlay>();
        early = Make("EarlySwitch");
        ready = Make("Switch");
        ready->SetActive(false);
        gate = Make("Gate")->AddComponent<game::StepGate>();
        gate->pieces = {banner, cake};
        gate->lstEnable = {ready};
        gate->lstDisable = {early};
        Frames(1);
    }
    game::TypePlay* banner = nullptr;
    game::TypePlay* cake = nullptr;
    engine::GameObject* early = nullptr;
    engine::GameObject* ready = nullptr;
    game::StepGate* gate = nullptr;
};

TEST_F(StepGateTest, OpensOnceEveryPieceIsDoneInEitherOrder) {
    // The piece listed second finishes first, which rules out a gate that follows list order; one
    // of two done must leave it shut.
    cake->isDone = true;
    Frames(2);
    EXPECT_FALSE(gate->isOpen);
    EXPECT_FALSE(ready->activeSelf());
    banner->isDone = true;
    Frames(1);
    EXPECT_TRUE(gate->isOpen);
    EXPECT_TRUE(ready->activeSelf());
    EXPECT_FALSE(early->activeSelf());

    // Opened once: switching the step back by hand is not undone again.
    early->SetActive(true);
    Frames(2);
    EXPECT_TRUE(early->activeSelf());
}

TEST_F(StepGateTest, StaysShutWithoutPiecesOrWhenAPieceIsGone) {
    // An empty list would pass a plain check that all entries are done, so it has to count as
    // shut.
    gate->pieces.clear();
    Frames(2);
    EXPECT_FALSE(gate->isOpen);

    gate->pieces = {banner, cake};
    banner->isDone = true;
    // The banner is done, so the destroyed cake alone keeps the gate shut; skipping missing
    // entries would open it.
    engine::Object::Destroy(cake->gameObject());
    Frames(2);
    EXPECT_FALSE(gate->isOpen);
    EXPECT_FALSE(ready->activeSelf());
}

} // namespace
