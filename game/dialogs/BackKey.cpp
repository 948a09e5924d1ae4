/*
 * Turns one press of the back button into at most one action. Update polls the input and calls
 * Back, which scene data can also call by name. Back tries the open dialogs first and then chooses
 * by the current stage.
 */
#include "game/dialogs/BackKey.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include "game/core/GlobalController.h"
#include "game/dialogs/UIQuitDialog.h"
#include "game/stage/StageController.h"
#include "game/widgets/BackStack.h"

namespace game {

void BackKey::Reflect(engine::FieldVisitor& v) {
    v.Field("quitDialog", quitDialog);
    v.Method("Back", [this] { Back(); });
}

void BackKey::Update() {
    if (engine::Input::GetBackButtonDown()) {
        Back();
    }
}

void BackKey::Back() {
    // Tested before the stack, so open dialogs also stay as they are while the pointer is
    // captured.
    if (engine::Input::pointerCaptured()) {
        return;
    }
    // A closed dialog uses up the press; going on to the switch would also leave the level or ask
    // to quit.
    if (BackStack::CloseTop()) {
        engine::Log::Info("Back key: closed the dialog on top");
        return;
    }
    switch (GlobalController::CurrentStage) {
    case StageScreen::Home:
        if (!quitDialog) {
            engine::Log::Error("BackKey on '{0}': field 'quitDialog' is not set; the game stays", name());
            return;
        }
        engine::Log::Info("Back key: asks before leaving the game");
        quitDialog->Show();
        break;
    case StageScreen::InGame:
    case StageScreen::LevelSelector:
        if (StageController::Instance) {
            engine::Log::Info("Back key: to the home screen");
            StageController::Instance->GetBackHome();
        }
        break;
    case StageScreen::None:
        break;
    }
}

} // namespace game
