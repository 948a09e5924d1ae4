#include "game/app/GameComponents.h"

#include "game/ads/AdsComponents.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"
#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/characters/CharacterComponents.h"
#include "game/cutting/CuttingComponents.h"
#include "game/dialogs/DialogComponents.h"
#include "game/drawing/DrawingComponents.h"
#include "game/effects/EffectComponents.h"
#include "game/haptics/HapticComponents.h"
#include "game/mechanics/ActionComponents.h"
#include "game/mechanics/MechanicComponents.h"
#include "game/mechanics/TapOnObject.h"
#include "game/mechanics/TypePlay.h"
#include "game/paths/PathComponents.h"
#include "game/selection/SelectionComponents.h"
#include "game/shop/AssetController.h"
#include "game/shop/ShopComponents.h"
#include "game/sound/SoundComponents.h"
#include "game/splash/DontDestroyController.h"
#include "game/splash/Loading.h"
#include "game/splash/SplashController.h"
#include "game/stage/GameUiComponents.h"
#include "game/stage/LevelController.h"
#include "game/stage/PlayComponents.h"
#include "game/stage/SingleLevelController.h"
#include "game/stage/StageController.h"
#include "game/widgets/WidgetComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GlobalController>("GlobalController");
    ComponentRegistry::Register<DataController>("DataController");
    ComponentRegistry::Register<AssetController>("AssetController");
    ComponentRegistry::Register<AnalyticsController>("AnalyticsController");
    ComponentRegistry::Register<AttributionController>("AttributionController");
    ComponentRegistry::Register<DontDestroyController>("DontDestroyController");
    ComponentRegistry::Register<SplashController>("SplashController");
    ComponentRegistry::Register<Loading>("Loading");
    ComponentRegistry::Register<StageController>("StageController");
    ComponentRegistry::Register<LevelController>("LevelController");
    ComponentRegistry::Register<SingleLevelController>("SingleLevelController");
    ComponentRegistry::Register<TypePlay>("TypePlay");
    ComponentRegistry::Register<TapOnObject>("TapOnObject");
    RegisterPlayComponents();
    RegisterGameUiComponents();
    RegisterWidgetComponents();
    RegisterHapticComponents();
    RegisterSoundComponents();
    RegisterCharacterComponents();
    RegisterActionComponents();
    RegisterMechanicComponents();
    RegisterPathComponents();
    RegisterCuttingComponents();
    RegisterDrawingComponents();
    RegisterAdsComponents();
    RegisterDialogComponents();
    RegisterEffectComponents();
    RegisterSelectionComponents();
    RegisterShopComponents();
}

} // namespace game
