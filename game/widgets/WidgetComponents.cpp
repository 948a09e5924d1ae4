/*
 * Ties each widget class to the string that scene data uses for it, HandleButtonEvent included, in
 * one function.
 */
#include "game/widgets/WidgetComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/widgets/BaseTween.h"
#include "game/widgets/HandleButtonEvent.h"
#include "game/widgets/PopUp.h"
#include "game/widgets/UIBaseInteractive.h"
#include "game/widgets/UIButton.h"
#include "game/widgets/UIProgress.h"
#include "game/widgets/UIToggleSpriteSwap.h"

namespace game {

void RegisterWidgetComponents() {
    using engine::ComponentRegistry;
    // Scene data is matched by the string, not by the C++ class name, so renaming a class must
    // leave its string alone.
    ComponentRegistry::Register<UIBaseInteractive>("UIBaseInteractive");
    ComponentRegistry::Register<UIButton>("UIButton");
    ComponentRegistry::Register<UIProgress>("UIProgress");
    ComponentRegistry::Register<UIToggleSpriteSwap>("UIToggleSpriteSwap");
    ComponentRegistry::Register<PopUp>("PopUp");
    ComponentRegistry::Register<BaseTween>("BaseTween");
    ComponentRegistry::Register<HandleButtonEvent>("HandleButtonEvent");
}

} // namespace game
