/*
 * Checks that the names used in scene data lead to the matching widget classes. The widgets are
 * registered, then looked up by name in the component registry, created without a scene and
 * compared by type and by reported name.
 */
#include "engine/core/ComponentRegistry.h"

#include "game/widgets/BaseTween.h"
#include "game/widgets/PopUp.h"
#include "game/widgets/UIBaseInteractive.h"
#include "game/widgets/UIButton.h"
#include "game/widgets/UIProgress.h"
#include "game/widgets/WidgetComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game::test {
namespace {

TEST(WidgetComponents, SceneDataCreatesEachWidgetByItsName) {
    RegisterWidgetComponents();
    using Check = std::function<bool(engine::Component*)>;
    const std::vector<std::pair<std::string, Check>> widgets{
        {"UIBaseInteractive",
         [](engine::Component* c) { return dynamic_cast<UIBaseInteractive*>(c) != nullptr; }},
        {"UIButton", [](engine::Component* c) { return dynamic_cast<UIButton*>(c) != nullptr; }},
        {"UIProgress", [](engine::Component* c) { return dynamic_cast<UIProgress*>(c) != nullptr; }},
        {"PopUp", [](engine::Component* c) { return dynamic_cast<PopUp*>(c) != nullptr; }},
        {"BaseTween", [](engine::Component* c) { return dynamic_cast<BaseTween*>(c) != nullptr; }},
    };
    for (const auto& [name, isType] : widgets) {
        const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(name);
        // Stops here on an unknown name, since the entry is dereferenced next.
        ASSERT_NE(entry, nullptr) << name;
        auto component = entry->create();
        EXPECT_TRUE(isType(component.get())) << name;
        // The cast above would also accept a derived class, so the reported name is compared as
        // well.
        EXPECT_EQ(std::string(component->TypeName()), name);
    }
}

} // namespace
} // namespace game::test
