// The game's tests see the texts a player sees in English: the string tables of the assets are
// loaded once per test program, as the game loads them at start-up.
#include "engine/data/StringTable.h"

#include <gtest/gtest.h>

namespace {

class StringsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { engine::StringTable::Load(std::string(GAME_ASSETS) + "/strings", "en"); }
    void TearDown() override { engine::StringTable::Clear(); }
};

const auto* const kStrings = ::testing::AddGlobalTestEnvironment(new StringsEnvironment);

} // namespace
