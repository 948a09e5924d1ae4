/*
 * Hands over to one registration function for each game folder included here, from core to shop,
 * and keeps no state of its own. RunGame passes it to the engine as the registerComponents step of
 * the game description, and scene and level data can then create components by name. A new folder
 * needs both its include and its call here, since a component whose folder is not called never
 * gets its name registered.
 */
#include "game/app/GameComponents.h"

#include "game/ads/AdsComponents.h"
#include "game/analytics/AnalyticsComponents.h"
#include "game/characters/CharacterComponents.h"
#include "game/core/CoreComponents.h"
#include "game/cutting/CuttingComponents.h"
#include "game/dialogs/DialogComponents.h"
#include "game/drawing/DrawingComponents.h"
#include "game/effects/EffectComponents.h"
#include "game/haptics/HapticComponents.h"
#include "game/mechanics/MechanicComponents.h"
#include "game/paths/PathComponents.h"
#include "game/quiz/QuizComponents.h"
#include "game/selection/SelectionComponents.h"
#include "game/shop/ShopComponents.h"
#include "game/sound/SoundComponents.h"
#include "game/splash/SplashComponents.h"
#include "game/stage/StageComponents.h"
#include "game/widgets/WidgetComponents.h"

namespace game {

// Each folder registers its own components; the order does not matter.
void RegisterGameComponents() {
    RegisterCoreComponents();
    RegisterAnalyticsComponents();
    RegisterSplashComponents();
    RegisterStageComponents();
    RegisterWidgetComponents();
    RegisterHapticComponents();
    RegisterSoundComponents();
    RegisterCharacterComponents();
    RegisterMechanicComponents();
    RegisterPathComponents();
    RegisterCuttingComponents();
    RegisterDrawingComponents();
    RegisterQuizComponents();
    RegisterAdsComponents();
    RegisterDialogComponents();
    RegisterEffectComponents();
    RegisterSelectionComponents();
    RegisterShopComponents();
}

} // namespace game
