// The hero wears what is equipped: the outfit on every boy of a level.
#include "engine/anim/SkeletonAnimation.h"

#include "ShopFixture.h"
#include "game/characters/HeroOutfit.h"

using namespace game;

namespace {

// The saved SkinID and WeaponID hold these numbers, so the order must match the catalogue's.
enum Skin { kRed, kBlue, kStriker, kPirate, kChef, kAstronaut, kKnight, kHero, kDino };
enum Weapon { kHand, kSword, kPistol, kBalloon, kWand, kHammer, kNet };

class HeroOutfitTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // Comes before the characters, because Saved() goes through the DataController that this
        // creates.
        MakeGameRoot();
        level = engine::GameObject::Create("Level");
        boy = Character("Boy", "skeletons/boy");
        hidden = Character("LaterBoy", "skeletons/boy");
        hidden->gameObject()->SetActive(false);
        cat = Character("Cat", "skeletons/cat");
    }
    engine::SkeletonAnimation* Character(const char* name, const char* skeleton) {
        auto* object = engine::GameObject::Create(name, level->transform());
        // The object is inactive while the skeleton and the starting animation are set, so the
        // component does not start without them.
        object->SetActive(false);
        auto* rig = object->AddComponent<engine::SkeletonAnimation>();
        rig->player.skeletonData.Assign(skeleton);
        rig->player.startingAnimation = "idle";
        object->SetActive(true);
        return rig;
    }
    // A rig without a skin gives an empty string, so a comparison fails with a readable message
    // and not a crash.
    static std::string SkinOf(const engine::SkeletonAnimation* rig) {
        const engine::Skin* skin = rig->skeleton()->skin();
        return skin ? skin->name() : "";
    }
    static std::string WeaponOf(const engine::SkeletonAnimation* rig) {
        return rig->skeleton()->FindSlot("weapon")->attachmentName();
    }
    engine::GameObject* level = nullptr;
    engine::SkeletonAnimation* boy = nullptr;
    engine::SkeletonAnimation* hidden = nullptr;
    engine::SkeletonAnimation* cat = nullptr;
};

TEST_F(HeroOutfitTest, EveryBoyOfTheLevelWearsTheEquippedSkinAndWeapon) {
    Saved().SkinID = kHero;
    Saved().WeaponID = kBalloon;
    // Two are counted: the active boy and the inactive one. The cat has another skeleton and gets
    // no outfit.
    EXPECT_EQ(HeroOutfit::DressHeroes(*level), 2);
    EXPECT_EQ(SkinOf(boy), "hero");
    EXPECT_EQ(WeaponOf(boy), "balloon_dog");
    EXPECT_EQ(HeroOutfit::Of(*cat->gameObject()), nullptr);
    // A boy that shows up later comes dressed.
    hidden->gameObject()->SetActive(true);
    // The boy was inactive when he was dressed, so a frame has to run before his skeleton shows
    // the outfit.
    Frames(1);
    EXPECT_EQ(SkinOf(hidden), "hero");
    EXPECT_EQ(WeaponOf(hidden), "balloon_dog");
}

TEST_F(HeroOutfitTest, ASkinsOwnWeaponReplacesTheChosenOneUntilASkinWithoutOne) {
    Saved().WeaponID = kWand;
    Saved().SkinID = kKnight;
    HeroOutfit::DressHeroes(*level);
    // The knight brings a sword of his own, which is only displayed: the saved WeaponID stays the
    // wand, and so the chef shows the wand again below.
    EXPECT_EQ(WeaponOf(boy), "toy_sword");
    Saved().SkinID = kChef;
    EXPECT_EQ(HeroOutfit::DressHeroes(*level), 2);
    EXPECT_EQ(WeaponOf(boy), "magic_wand");
    EXPECT_EQ(SkinOf(boy), "chef");
    int outfits = 0;
    // Counts the outfits among the boy's direct children; a second dressing that added a new one
    // would give 2.
    for (const auto& child : boy->gameObject()->children())
        outfits += child->GetComponent<HeroOutfit>() ? 1 : 0;
    EXPECT_EQ(outfits, 1); // dressed again, not twice
    Saved().WeaponID = kHand;
    HeroOutfit::DressHeroes(*level);
    EXPECT_EQ(WeaponOf(boy), "");
}

TEST_F(HeroOutfitTest, ThePoseResetDoesNotDropTheWeapon) {
    Saved().WeaponID = kHammer;
    HeroOutfit::DressHeroes(*level);
    boy->skeleton()->SetToSetupPose();
    // Proves that the reset really emptied the slot; otherwise the check after the next frame
    // would pass without the weapon being put back.
    EXPECT_EQ(WeaponOf(boy), "");
    Frames(1);
    EXPECT_EQ(WeaponOf(boy), "foam_hammer");
}

} // namespace
