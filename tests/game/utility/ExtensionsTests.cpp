/*
 * Checks how enum values become display text and how lists are shuffled. Two small enums supply
 * their names, and one of them descriptions, through free functions chosen by argument type. The
 * shuffle tests seed the shared generator first, so their counts repeat from run to run.
 */
#include "engine/core/Random.h"

#include "game/utility/Extensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

enum class Mood { Calm = 0, Angry = 1, Sleepy = 4 };
inline const engine::EnumInfo& EnumNames(Mood) {
    static const engine::EnumInfo info{{{"Calm", 0}, {"Angry", 1}, {"Sleepy", 4}}};
    return info;
}
// Only Angry has a description, so the other values show the fallback to the name.
inline const std::vector<std::pair<int, std::string_view>>& EnumDescriptions(Mood) {
    static const std::vector<std::pair<int, std::string_view>> texts{{1, "Very angry"}};
    return texts;
}

// Has no description table at all; ToDescription must still compile and use the name.
enum class Plain { One = 1 };
inline const engine::EnumInfo& EnumNames(Plain) {
    static const engine::EnumInfo info{{{"One", 1}}};
    return info;
}

TEST(Extensions, ToDescriptionPrefersTheDescriptionThenTheName) {
    EXPECT_EQ(game::Extensions::ToDescription(Mood::Angry), "Very angry");
    EXPECT_EQ(game::Extensions::ToDescription(Mood::Sleepy), "Sleepy");
    EXPECT_EQ(game::Extensions::ToDescription(Plain::One), "One");
    // A value without an enumerator comes out as its number.
    EXPECT_EQ(game::Extensions::ToDescription(static_cast<Mood>(3)), "3");
}

TEST(Extensions, ShuffleLeavesShortListsAloneAndSwapsTwoWithEvenChance) {
    engine::Random::Seed(11);
    std::vector<int> empty;
    game::Extensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one{"only"};
    game::Extensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});

    int swapped = 0;
    for (int i = 0; i < 1000; ++i) {
        std::vector<int> two{1, 2};
        game::Extensions::Shuffle(two);
        ASSERT_TRUE(two == (std::vector<int>{1, 2}) || two == (std::vector<int>{2, 1}));
        swapped += two[0] == 2;
    }
    // An even chance gives about 500 swaps in 1000, so the bounds allow 70 either way.
    EXPECT_GT(swapped, 430);
    EXPECT_LT(swapped, 570);
}

TEST(Extensions, ShuffleIsAPermutationWithEveryOrderReachable) {
    engine::Random::Seed(5);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 1200; ++i) {
        std::vector<int> list{1, 2, 3};
        game::Extensions::Shuffle(list);
        ++orders[list];
    }
    ASSERT_EQ(orders.size(), 6u);
    // Six equally likely orders would get about 200 of the 1200 shuffles each.
    for (const auto& [order, count] : orders)
        EXPECT_GT(count, 140) << order[0] << order[1] << order[2];
}

} // namespace
