// Cut shares judged by their areas: a bar cut through its middle is fair, along a groove it is not.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"

#include "game/cutting/EqualShares.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/StageComponents.h"
#include "tests/game/mechanics/MechanicsFixture.h"

#include <string>

using namespace game;

namespace {

// The two pieces of a bar 5 long and 1 high cut at x = `cut`, as the cutter leaves them:
// polygon colliders, both tagged "Bar".
std::string Level(float cut, const char* tolerance = "0.2") {
    // The cut's x is spliced in as text with six decimals, so 2.7 becomes 2.700000. Left then
    // covers x 0 to `cut` and Right `cut` to 5. At height 1 their areas are `cut` and 5 - `cut`,
    // which is where the numbers in the tests come from.
    std::string c = std::to_string(cut);
    return R"({"objects": [{"name": "Level", "components": [
        {"type": "GamePlayController", "lstTypesPlay": ["#judge"]}], "children": [
      {"id": "judge", "name": "Judge", "components": [{"type": "EqualShares", "shareTag": "Bar", "shares": 2,
        "tolerance": )" +
           std::string(tolerance) + R"(, "lstEnableFair": ["#fair"], "lstEnableUnfair": ["#unfair"]}]},
      {"id": "fair", "name": "Fair", "active": false},
      {"id": "unfair", "name": "Unfair", "active": false},
      {"name": "Left", "tag": "Bar", "components": [{"type": "PolygonCollider2D", "paths": [[[0, 0], [)" +
           c + R"(, 0], [)" + c + R"(, 1], [0, 1]]]}]},
      {"name": "Right", "tag": "Bar", "active": false, "components": [{"type": "PolygonCollider2D", "paths": [[[)" +
           c + R"(, 0], [5, 0], [5, 1], [)" + c + R"(, 1]]]}]}
    ]}]})";
}

// Load builds a level in which only the left piece is active, and Cut switches the right one on.
// To the judge, that is the moment the bar falls into two shares.
class EqualSharesTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        // The level JSON refers to components by type name, so the names have to be registered
        // before Load parses it.
        engine::RegisterPhysicsComponents();
        RegisterStageComponents();
        engine::ComponentRegistry::Register<EqualShares>("EqualShares");
        StageController::IsStart = true;
    }
    void Load(float cut, const char* tolerance = "0.2") {
        // One test may load several levels in a row. Clearing drops the previous level's objects,
        // but isWin is static and outlives them, so it is reset below. Otherwise a fair case would
        // leak its win into the next one.
        world.Clear();
        stage = engine::GameObject::Create("Stage")->AddComponent<StageController>();
        stage->SetEnabled(false);
        StageController::Instance = stage;
        GamePlayController::isWin = false;
        auto result = engine::SceneLoader::LoadText(Level(cut, tolerance), "shares.json");
        ASSERT_EQ(result.problems, 0);
        level = world.ActiveScene().AddRoot(std::move(result.roots.at(0)));
        // This frame runs while Right is still inactive, so the judge has already met a single bar
        // before Cut adds the second.
        Frames(1);
    }
    engine::GameObject* Child(const char* name) const { return level->transform()->Find(name)->gameObject(); }
    EqualShares* Judge() const { return Child("Judge")->GetComponent<EqualShares>(); }
    void Cut() {
        Child("Right")->SetActive(true);
        Frames(1);
    }
    engine::GameObject* level = nullptr;
};

// The gap is measured against the larger share: 0.4 / 2.7 is 0.15 and passes at 0.2, 0.6 / 2.8 is
// 0.21 and fails. The same 0.15 fails at 0.05. The controller lists the judge as its only goal, so
// a fair verdict also has to win the level.
TEST_F(EqualSharesTest, SharesWithinTheToleranceAreFairAndWinOthersSwitchTheLossOn) {
    struct Case {
        float cut;
        const char* tolerance;
        bool fair;
    } cases[] = {
        {2.5f, "0.2", true},                         // the middle
        {2.7f, "0.2", true},                         // 2.3 against 2.7: less than a fifth smaller
        {2.8f, "0.2", false},                        // 2.2 against 2.8: just over a fifth
        {3.0f, "0.2", false},                        // along a groove: 2 against 3
        {1.0f, "0.2", false}, {2.7f, "0.05", false}, // a stricter judge
    };
    for (const Case& c : cases) {
        Load(c.cut, c.tolerance);
        Cut();
        EXPECT_TRUE(Judge()->isJudged) << c.cut;
        EXPECT_EQ(Judge()->isDone, c.fair) << c.cut;
        EXPECT_EQ(GamePlayController::isWin, c.fair) << c.cut;
        EXPECT_EQ(Child("Fair")->activeSelf(), c.fair) << c.cut;
        EXPECT_EQ(Child("Unfair")->activeSelf(), !c.fair) << c.cut;
    }
}

TEST_F(EqualSharesTest, NothingIsJudgedBeforeTheCutOrOutsideLivePlay) {
    Load(2.5f);
    Frames(3);
    EXPECT_FALSE(Judge()->isJudged) << "one whole bar";

    // Over is set before the second piece appears. Both shares are then present, and only the
    // stage's state can hold the verdict back.
    stage->IsOver = true;
    Cut();
    EXPECT_FALSE(Judge()->isJudged);
}

TEST_F(EqualSharesTest, AnUnfairCutStaysJudgedWhateverHappensToThePiecesAfter) {
    Load(1.0f);
    Cut();
    // Hiding a piece changes what there is to count, yet the verdict of 1 against 4 has to stand
    // through later frames.
    Child("Left")->SetActive(false);
    Frames(2);
    EXPECT_FALSE(Judge()->isDone);
    EXPECT_FALSE(Child("Fair")->activeSelf());
}

TEST_F(EqualSharesTest, AreaCountsEveryEnabledColliderAtTheObjectsScale) {
    Load(2.5f);
    engine::GameObject* left = Child("Left");
    EXPECT_FLOAT_EQ(EqualShares::Area(*left), 2.5f);
    // Scale 2 by 3 multiplies the area by 6, and 2.5 * 6 = 15.
    left->transform()->SetLocalScale({2, 3, 1});
    EXPECT_FLOAT_EQ(EqualShares::Area(*left), 15.0f);
    left->GetComponent<engine::Collider2D>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(EqualShares::Area(*left), 0.0f);
}

} // namespace
