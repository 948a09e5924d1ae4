/*
 * Poses the chain skeleton and checks bones, slots, skins and draw order. Local values such as
 * rotation and x are plain fields; world values are worked out from them by UpdateWorldTransform
 * and stay as they were until it is called. Slots keep an attachment name, which is looked up in
 * the current skin and then in the default one. The fixture gives each test a new skeleton, so
 * changes do not leak from one test to the next.
 */
#include "engine/anim/Skeleton.h"
#include "engine/core/LogCapture.h"

#include "AnimTestSupport.h"

namespace engine {
namespace {

class SkeletonTest : public ::testing::Test {
protected:
    // Declared before skeleton, which is constructed from it.
    std::shared_ptr<SkeletonData> data = LoadChain();
    Skeleton skeleton{data};
};

TEST_F(SkeletonTest, ChainOfBonesComposesWorldTransforms) {
    // upper turns 90 degrees at the origin; middle sits 10 along it and turns back; lower sits 5
    // along middle and stretches its x axis by 2.
    const Bone& upper = *skeleton.FindBone("upper");
    const Bone& middle = *skeleton.FindBone("middle");
    const Bone& lower = *skeleton.FindBone("lower");
    EXPECT_VEC2_NEAR(upper.worldPosition(), 0, 0);
    EXPECT_NEAR(upper.WorldRotation(), 90, 1e-4f);
    EXPECT_VEC2_NEAR(middle.worldPosition(), 0, 10);
    EXPECT_NEAR(middle.WorldRotation(), 0, 1e-4f);
    EXPECT_VEC2_NEAR(lower.worldPosition(), 5, 10);
    EXPECT_VEC2_NEAR(lower.WorldScale(), 2, 1);
    // lower stretches x by 2 before moving to its place at (5, 10), so the local point (1, 1)
    // lands at (5 + 2, 10 + 1). WorldToLocal below has to undo exactly that.
    EXPECT_VEC2_NEAR(lower.LocalToWorld({1, 1}), 7, 11);
    EXPECT_VEC2_NEAR(lower.WorldToLocal({7, 11}), 1, 1);
}

TEST_F(SkeletonTest, ChangedLocalPoseShowsAfterUpdateWorldTransform) {
    Bone& upper = *skeleton.FindBone("upper");
    upper.rotation = 0;
    EXPECT_VEC2_NEAR(skeleton.FindBone("lower")->worldPosition(), 5, 10); // not yet updated
    skeleton.UpdateWorldTransform();
    EXPECT_VEC2_NEAR(skeleton.FindBone("middle")->worldPosition(), 10, 0);
    // With upper at 0 degrees, middle sits at (10, 0) and its own turn of -90 is no longer
    // cancelled. Going 5 along middle therefore leads straight down to (10, -5).
    EXPECT_VEC2_NEAR(skeleton.FindBone("lower")->worldPosition(), 10, -5);
    EXPECT_NEAR(skeleton.FindBone("lower")->WorldRotation(), -90, 1e-4f);
}

TEST_F(SkeletonTest, FlipsAndPositionMirrorAndMoveTheWholeSkeleton) {
    skeleton.flipX = true;
    skeleton.x = 100;
    skeleton.UpdateWorldTransform();
    EXPECT_VEC2_NEAR(skeleton.FindBone("middle")->worldPosition(), 100, 10);
    EXPECT_VEC2_NEAR(skeleton.FindBone("lower")->worldPosition(), 95, 10);
    // The mirror is applied before the position is added: 7 becomes -7, then 100 - 7 = 93. In the
    // other order it would be -107.
    EXPECT_VEC2_NEAR(skeleton.FindBone("lower")->LocalToWorld({1, 1}), 93, 11);

    skeleton.flipX = false;
    skeleton.flipY = true;
    skeleton.x = 0;
    skeleton.UpdateWorldTransform();
    EXPECT_VEC2_NEAR(skeleton.FindBone("lower")->LocalToWorld({1, 1}), 7, -11);
}

TEST_F(SkeletonTest, SetupPoseRestoresBonesSlotsAndDrawOrder) {
    skeleton.FindBone("lower")->x = 50;
    skeleton.FindSlot("body")->color = Color::Black();
    skeleton.SetAttachment("body", "torso-hurt");
    std::swap(skeleton.drawOrder()[0], skeleton.drawOrder()[3]);

    // Only bones go back to their setup values. The body keeps the attachment set above until the
    // slots are reset as well.
    skeleton.SetBonesToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.FindBone("lower")->x, 5);
    EXPECT_EQ(skeleton.FindSlot("body")->attachmentName(), "torso-hurt");

    // Restores colour, attachment and draw order together, so the swap above is undone too.
    skeleton.SetSlotsToSetupPose();
    const Slot& body = *skeleton.FindSlot("body");
    EXPECT_EQ(body.color, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(body.attachmentName(), "torso");
    EXPECT_EQ(body.attachment()->image, AnimTestFile("torso.png"));
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(SkeletonTest, FindReturnsNullForUnknownNames) {
    EXPECT_EQ(skeleton.FindBone("tail"), nullptr);
    EXPECT_EQ(skeleton.FindSlot("tail"), nullptr);
    EXPECT_EQ(skeleton.FindSlot("hat")->index(), 2);
    EXPECT_EQ(skeleton.FindBone("lower")->parentIndex(), 2);
}

TEST_F(SkeletonTest, SkinsSwitchAttachmentsAndFallBackToTheDefaultSkin) {
    // These references are held across the skin changes below. attachment() has to give the new
    // skin's result each time, without the slot being looked up again.
    const Slot& hat = *skeleton.FindSlot("hat");
    const Slot& body = *skeleton.FindSlot("body");
    EXPECT_EQ(hat.attachment(), nullptr); // only the skins have hats
    EXPECT_EQ(hat.attachmentName(), "hat");

    ASSERT_TRUE(skeleton.SetSkin("pirate"));
    EXPECT_EQ(hat.attachment()->image, AnimTestFile("pirate-hat.png"));
    // The pirate skin has no torso of its own, so the default skin's is shown.
    EXPECT_EQ(body.attachment()->image, AnimTestFile("torso.png"));

    ASSERT_TRUE(skeleton.SetSkin("knight"));
    EXPECT_EQ(hat.attachment()->image, AnimTestFile("knight-hat.png"));
    EXPECT_EQ(body.attachment()->image, AnimTestFile("knight-torso.png"));

    // Going from knight to pirate must drop the knight's torso and fall back to the default one,
    // not keep what was last shown.
    ASSERT_TRUE(skeleton.SetSkin("pirate"));
    EXPECT_EQ(body.attachment()->image, AnimTestFile("torso.png"));

    ASSERT_TRUE(skeleton.SetSkin(""));
    EXPECT_EQ(hat.attachment(), nullptr);
    // With no skin chosen, skin() is null and does not return the default skin, although lookups
    // still use that one.
    EXPECT_EQ(skeleton.skin(), nullptr);
}

TEST_F(SkeletonTest, UnknownSkinOrSlotIsReportedAndChangesNothing) {
    skeleton.SetSkin("pirate");
    LogCapture log;
    EXPECT_FALSE(skeleton.SetSkin("wizard"));
    EXPECT_FALSE(skeleton.SetAttachment("tail", "torso"));
    // A failed SetSkin leaves the earlier skin in place.
    EXPECT_EQ(skeleton.skin()->name(), "pirate");
    EXPECT_TRUE(log.HasError("Skeleton chain: no skin \"wizard\""));
    EXPECT_TRUE(log.HasError("Skeleton chain: no slot \"tail\""));
}

TEST_F(SkeletonTest, AttachmentNameMissingFromEverySkinShowsNothing) {
    // An unknown attachment name is accepted, unlike an unknown slot or skin: the slot just shows
    // nothing until a known name is set.
    skeleton.SetAttachment("body", "wings");
    EXPECT_EQ(skeleton.FindSlot("body")->attachment(), nullptr);
    skeleton.SetAttachment("body", "");
    EXPECT_EQ(skeleton.FindSlot("body")->attachment(), nullptr);
    skeleton.SetAttachment("body", "torso-hurt");
    EXPECT_EQ(skeleton.FindSlot("body")->attachment()->name, "torso-hurt");
}

TEST_F(SkeletonTest, CopiesAreIndependentInstances) {
    // The copy has its own bones, so turning its upper bone moves only its own middle bone.
    Skeleton copy = skeleton;
    copy.FindBone("upper")->rotation = 0;
    copy.UpdateWorldTransform();
    EXPECT_VEC2_NEAR(skeleton.FindBone("middle")->worldPosition(), 0, 10);
    EXPECT_VEC2_NEAR(copy.FindBone("middle")->worldPosition(), 10, 0);
}

TEST(Skeleton, DataMadeInCodeWithBadIndicesIsReportedAndSafe) {
    auto data = std::make_shared<SkeletonData>();
    data->name = "made";
    // The third value is the parent index. 4 lies beyond this one-bone list, so the constructor
    // has to turn it into -1.
    data->bones.push_back({"root", 0, 4});
    data->slots.push_back({"s", 0, 9, Color::White(), ""});
    // Set up before the skeleton, because the constructor is what reports the bad indices.
    LogCapture log;
    Skeleton skeleton(data);
    EXPECT_EQ(skeleton.bones()[0].parentIndex(), -1);
    EXPECT_EQ(skeleton.slots()[0].boneIndex(), -1);
    EXPECT_TRUE(log.HasError("Skeleton made: bone \"root\": parent 4 does not come before it; made a root"));
    EXPECT_TRUE(log.HasError("Skeleton made: slot \"s\": no bone 9; the slot is not drawn"));
}

} // namespace
} // namespace engine
