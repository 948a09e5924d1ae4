#pragma once

namespace game {

// Registers the dialog components by name for scene data: UISettings, UIRateUs, UIQuitDialog,
// UIHomeLabels, UISoundToggle, BackKey, InAppReview.
void RegisterDialogComponents();

} // namespace game
