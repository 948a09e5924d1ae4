/*
 * Checks that the stack of open dialogs closes them newest first, moves a reopened dialog to the
 * top instead of listing it twice, and forgets dialogs that were removed or destroyed.
 */
#include "engine/core/GameObject.h"

#include "game/widgets/BackStack.h"
#include "tests/game/GameFixture.h"

#include <string>
#include <vector>

namespace game {
namespace {

class Back : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BackStack::Clear();
    }
    void TearDown() override {
        // The stack is shared between tests and its callbacks capture this fixture, so it is
        // emptied before the fixture goes.
        BackStack::Clear();
        GameFixture::TearDown();
    }
    void Open(engine::GameObject* dialog) {
        BackStack::Push(dialog, [this, dialog] { closed.push_back(dialog->name()); });
    }
    std::vector<std::string> closed;
};

TEST_F(Back, TheBackKeyClosesTheLastOpenedFirstAndSkipsDialogsThatAreGone) {
    auto* settings = engine::GameObject::Create("Settings");
    auto* offer = engine::GameObject::Create("Offer");
    auto* quit = engine::GameObject::Create("Quit");
    Open(settings);
    Open(offer);
    Open(quit);
    Open(offer); // opened again: on top
    engine::Object::Destroy(quit);
    Frames(1);
    // The order is now Settings, Quit, Offer; with Quit destroyed, two entries are left.
    EXPECT_EQ(BackStack::Count(), 2);
    EXPECT_TRUE(BackStack::CloseTop());
    EXPECT_TRUE(BackStack::CloseTop());
    EXPECT_FALSE(BackStack::CloseTop());
    EXPECT_EQ(closed, (std::vector<std::string>{"Offer", "Settings"}));
}

TEST_F(Back, ADialogThatClosesItselfIsNoLongerClosedByTheBackKey) {
    auto* settings = engine::GameObject::Create("Settings");
    Open(settings);
    BackStack::Remove(settings);
    EXPECT_FALSE(BackStack::Contains(settings));
    EXPECT_FALSE(BackStack::CloseTop());
    EXPECT_TRUE(closed.empty());
}

} // namespace
} // namespace game
