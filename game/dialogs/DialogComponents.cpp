/*
 * Ties the dialog component classes to the names under which scene data refers to them.
 */
#include "game/dialogs/DialogComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/dialogs/BackKey.h"
#include "game/dialogs/InAppReview.h"
#include "game/dialogs/UIHomeLabels.h"
#include "game/dialogs/UILanguageChoice.h"
#include "game/dialogs/UIQuitDialog.h"
#include "game/dialogs/UIRateUs.h"
#include "game/dialogs/UISettings.h"
#include "game/dialogs/UISoundToggle.h"

namespace game {

void RegisterDialogComponents() {
    using engine::ComponentRegistry;
    // The strings are what scenes are matched against: after renaming a class keep its string, or
    // change the scenes with it. A new dialog component needs its own line here before scene data
    // can name it.
    ComponentRegistry::Register<UISettings>("UISettings");
    ComponentRegistry::Register<UIRateUs>("UIRateUs");
    ComponentRegistry::Register<UIHomeLabels>("UIHomeLabels");
    ComponentRegistry::Register<UILanguageChoice>("UILanguageChoice");
    ComponentRegistry::Register<UIQuitDialog>("UIQuitDialog");
    ComponentRegistry::Register<UISoundToggle>("UISoundToggle");
    ComponentRegistry::Register<BackKey>("BackKey");
    ComponentRegistry::Register<InAppReview>("InAppReview");
}

} // namespace game
