/*
 * Checks the positions generated for square, cubic and hexagonal tile grids, including their
 * order, since callers receive a plain list. Grids are centred on the origin, and a zero dimension
 * gives an empty list.
 */
#include "game/utility/TileGenerator.h"

#include <gtest/gtest.h>

namespace {

using V2 = std::vector<glm::vec2>;

void ExpectPositions(const V2& actual, const V2& expected) {
    // Stops this helper on a size mismatch, before the loop could index past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << i;
    }
}

TEST(TileGenerator, SquareGridsRunRowsUpAndColumnsRightToLeft) {
    struct Case {
        glm::ivec2 dim;
        float size, gap;
        V2 expected;
    };
    // The span between the outer tiles is (size + gap) x count - size, divided by count - 1 steps.
    // For three rows of size 2 with gap 0.5 that is 7.5 - 2 = 5.5, so rows lie 2.75 apart; a
    // single row or column sits at 0.
    const Case cases[] = {
        {{1, 1}, 1, 0, {{0, 0}}},
        {{3, 1}, 1, 0, {{1, 0}, {0, 0}, {-1, 0}}},
        {{2, 0}, 1, 0, {}},
        {{0, 2}, 1, 0, {}},
        // Width (1 + 1) x 2 - 1 = 3: the step is 3, not size + gap.
        {{2, 2}, 1, 1, {{1.5f, -1.5f}, {-1.5f, -1.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f}}},
        {{1, 3}, 2, 0.5f, {{0, -2.75f}, {0, 0}, {0, 2.75f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dim.x << "x" << c.dim.y);
        ExpectPositions(game::TileGenerator::GenerateSquareTilePos2D(c.dim, c.size, c.gap), c.expected);
    }
}

TEST(TileGenerator, CubesStackTheSquareLayersAlongZ) {
    const auto flat = game::TileGenerator::GenerateSquareTilePos({2, 2, 1}, 1, 0);
    ASSERT_EQ(flat.size(), 4u);
    for (const auto& p : flat)
        EXPECT_EQ(p.z, 0.0f);

    const auto layers = game::TileGenerator::GenerateSquareTilePos({2, 1, 3}, 1, 0);
    const auto layer = game::TileGenerator::GenerateSquareTilePos2D({2, 1}, 1, 0);
    ASSERT_EQ(layers.size(), 6u);
    // Two tiles make a layer, so i % 2 picks the tile and i / 2 the layer: tile 3 is the second
    // tile of the middle layer, at z = 0.
    for (size_t i = 0; i < layers.size(); ++i) {
        EXPECT_FLOAT_EQ(layers[i].x, layer[i % 2].x);
        EXPECT_FLOAT_EQ(layers[i].z, -1.0f + static_cast<float>(i / 2));
    }
    EXPECT_TRUE(game::TileGenerator::GenerateSquareTilePos({2, 2, 0}, 1, 0).empty());
}

TEST(TileGenerator, HexGridsShiftOddRowsByHalfAPitch) {
    // Pitch 2 across and 1.5 down; offsets ox = 0.5 (2 (2 + 1 - 1) - 1) = 1.5, oy = 0.5 (3 - 1) = 1.
    const auto hex = game::TileGenerator::GenerateHexTilePos({2, 2}, 1, 1, 0);
    // Unlike the square grid, this one runs column by column from left to right, with the rows
    // inside each column.
    ExpectPositions(hex, {{-1.5f, -1}, {-0.5f, 0.5f}, {0.5f, -1}, {1.5f, 0.5f}});
    // Row 2 is back in line with row 0 (the half count of the row index).
    const auto three = game::TileGenerator::GenerateHexTilePos({1, 3}, 1, 1, 0);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_FLOAT_EQ(three[2].x, three[0].x);
    EXPECT_FLOAT_EQ(three[1].x - three[0].x, 1.0f);
    EXPECT_TRUE(game::TileGenerator::GenerateHexTilePos({0, 3}, 1, 1, 0).empty());
    // A fractional count is rounded up: 2.5 columns give 3.
    EXPECT_EQ(game::TileGenerator::GenerateHexTilePos({2.5f, 1}, 1, 1, 0).size(), 3u);
}

} // namespace
