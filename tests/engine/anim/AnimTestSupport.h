/*
 * Gives the animation tests their data files, a loaded skeleton and a tolerant comparison of
 * two-component vectors.
 */
#pragma once

#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {

// ANIM_TEST_DATA_DIR has to be defined by the build, without a trailing slash since one is added
// here.
inline std::string AnimTestFile(const std::string& name) {
    return std::string(ANIM_TEST_DATA_DIR) + "/" + name;
}

// The four-bone test skeleton of data/chain.json (a chain root > upper > middle > lower).
inline std::shared_ptr<SkeletonData> LoadChain() {
    auto data = SkeletonData::Load(AnimTestFile("chain.json"));
    // EXPECT only records the failure and goes on, so a caller can still receive null.
    EXPECT_TRUE(data);
    return data;
}

// Copies the argument into v_ so that it is evaluated once; the do-while makes the macro a single
// statement, usable after an if without braces.
#define EXPECT_VEC2_NEAR(actual, ex, ey)                                                                     \
    do {                                                                                                     \
        auto v_ = (actual);                                                                                  \
        EXPECT_NEAR(v_.x, (ex), 1e-4f);                                                                      \
        EXPECT_NEAR(v_.y, (ey), 1e-4f);                                                                      \
    } while (false)

} // namespace engine
