// The game's tests build its scenes and prefabs without the application, so they hand the engine
// the game's design numbers once per test program, as the game does at start-up.
#include "engine/app/DesignSpace.h"

#include "game/core/GameDesign.h"

#include <gtest/gtest.h>

namespace {

class DesignEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        using game::GameDesign;
        engine::DesignSpace::Set({GameDesign::Width, GameDesign::Height}, GameDesign::PixelsPerUnit);
    }
    void TearDown() override { engine::DesignSpace::Reset(); }
};

const auto* const kDesign = ::testing::AddGlobalTestEnvironment(new DesignEnvironment);

} // namespace
