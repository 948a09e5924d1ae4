/*
 * Turns a posed skeleton into vertex, colour and index lists and checks them number by number.
 * Each test changes the skeleton, then calls the fixture's Build, which refreshes the world
 * transforms and refills the one shared mesh. Parts follow the draw order, and each records where
 * its own vertices and indices begin in the lists that all parts share.
 */
#include "engine/anim/SkeletonMeshBuilder.h"

#include "AnimTestSupport.h"

namespace engine {
namespace {

class SkeletonMeshBuilderTest : public ::testing::Test {
protected:
    // The builder works from world transforms, so they are updated first; without that, a flip set
    // by a test would not show. The result is a reference to the fixture's mesh, and the next
    // Build overwrites it.
    const SkeletonMesh& Build() {
        skeleton.UpdateWorldTransform();
        SkeletonMeshBuilder::Build(skeleton, mesh);
        return mesh;
    }

    // Must stay above skeleton: members are initialised in the order they are declared, and
    // skeleton is built from data.
    std::shared_ptr<SkeletonData> data = LoadChain();
    Skeleton skeleton{data};
    SkeletonMesh mesh;
};

TEST_F(SkeletonMeshBuilderTest, RegionsAndMeshesBecomeTrianglesInDrawOrder) {
    skeleton.color = {1, 1, 1, 0.5f};
    Build();
    ASSERT_EQ(mesh.parts.size(), 3u); // the hat slot shows nothing without a skin
    EXPECT_EQ(mesh.parts[0].attachment->name, "plate");
    EXPECT_EQ(mesh.parts[1].attachment->name, "torso");
    EXPECT_EQ(mesh.parts[2].attachment->name, "cloth");
    EXPECT_EQ(mesh.parts[2].slot, 3);
    EXPECT_EQ(mesh.parts[2].attachment->image, AnimTestFile("cloth.png"));

    // The plate: 4 x 2 from its bottom-left corner, on the root bone.
    const glm::vec2 plate[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    // v runs downwards in the image, so the bottom corners get v = 1 and the top ones v = 0.
    const glm::vec2 plateUv[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_VEC2_NEAR(mesh.positions[i], plate[i].x, plate[i].y);
        EXPECT_VEC2_NEAR(mesh.uvs[i], plateUv[i].x, plateUv[i].y);
        EXPECT_EQ(mesh.colors[i], (Color{1, 1, 1, 0.5f}));
    }
    // The torso: 2 x 2 centred on the middle bone at (0, 10); slot colour times skeleton colour.
    const glm::vec2 torso[] = {{-1, 9}, {1, 9}, {1, 11}, {-1, 11}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_VEC2_NEAR(mesh.positions[4 + i], torso[i].x, torso[i].y);
    }
    EXPECT_EQ(mesh.colors[4], (Color{1, 128 / 255.0f, 0, 0.5f}));
    // The weighted cloth: upper's origin, halfway between lower and middle, 2 up middle's y axis.
    EXPECT_VEC2_NEAR(mesh.positions[8], 0, 0);
    EXPECT_VEC2_NEAR(mesh.positions[9], 2.5f, 10);
    EXPECT_VEC2_NEAR(mesh.positions[10], 0, 12);
    EXPECT_VEC2_NEAR(mesh.uvs[10], 0.5f, 0);
    // The slot's alpha of 0.5 times the skeleton's 0.5 gives 0.25.
    EXPECT_EQ(mesh.colors[10], (Color{1, 1, 1, 0.25f}));

    // A region takes 4 vertices and 6 indices. Indices count from the start of the whole mesh, so
    // the torso's begin at 4 and the cloth's at 8.
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9, 10}));
    EXPECT_EQ(mesh.parts[1].firstIndex, 6u);
    EXPECT_EQ(mesh.parts[1].indexCount, 6u);
    EXPECT_EQ(mesh.parts[2].firstVertex, 8u);
    EXPECT_EQ(mesh.positions.size(), mesh.uvs.size());
    EXPECT_EQ(mesh.positions.size(), mesh.colors.size());
}

TEST_F(SkeletonMeshBuilderTest, FlipMirrorsThePositions) {
    Build();
    // A copy, not a reference, because the second Build writes into the same mesh.
    std::vector<glm::vec2> upright = mesh.positions;
    skeleton.flipX = true;
    Build();
    ASSERT_EQ(mesh.positions.size(), upright.size());
    for (size_t i = 0; i < upright.size(); ++i) {
        EXPECT_VEC2_NEAR(mesh.positions[i], -upright[i].x, upright[i].y);
    }
}

TEST_F(SkeletonMeshBuilderTest, FollowsDrawOrderSkinsAndHidesTransparentSlots) {
    skeleton.SetSkin("pirate");
    skeleton.drawOrder() = {3, 2, 1, 0};
    // A slot with zero alpha gives no part at all, so four slots in the draw order leave three
    // parts.
    skeleton.FindSlot("body")->color.a = 0;
    Build();
    ASSERT_EQ(mesh.parts.size(), 3u);
    EXPECT_EQ(mesh.parts[0].attachment->name, "cloth");
    EXPECT_EQ(mesh.parts[1].attachment->image, AnimTestFile("pirate-hat.png"));
    EXPECT_FLOAT_EQ(mesh.colors[mesh.parts[1].firstVertex].a, 128 / 255.0f);
    EXPECT_EQ(mesh.parts[2].attachment->name, "plate");
    EXPECT_EQ(mesh.indices.front(), 0u);
    EXPECT_EQ(mesh.indices[3], 3u); // the hat's first index, after the cloth's three vertices
}

TEST_F(SkeletonMeshBuilderTest, RegionUvRectSelectsPartOfTheImage) {
    skeleton.SetAttachment("body", "torso-hurt");
    Build();
    // Part 1 is the body: the plate comes before it and the hat slot is still empty.
    const SkeletonMesh::Part& torso = mesh.parts[1];
    const glm::vec2 expected[] = {{0.5f, 0.5f}, {1, 0.5f}, {1, 0}, {0.5f, 0}};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_VEC2_NEAR(mesh.uvs[torso.firstVertex + i], expected[i].x, expected[i].y);
    }
}

} // namespace
} // namespace engine
