/*
 * Binds component classes to the string names under which the engine's registry knows them. It
 * holds no state and does its work in one function made of independent calls, so no line relies on
 * the one before it. The classes do rely on each other at run time, however: several look for
 * another component on an object or hold a reference to one, and level data has to be able to
 * create both sides.
 */
#include "game/mechanics/MechanicComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/mechanics/ActionEnd.h"
#include "game/mechanics/AnimationCode.h"
#include "game/mechanics/ClickEffect.h"
#include "game/mechanics/CollisionActive.h"
#include "game/mechanics/DisableObject.h"
#include "game/mechanics/DragHorizontal2D.h"
#include "game/mechanics/DragObject.h"
#include "game/mechanics/DragVertically.h"
#include "game/mechanics/FailChoice.h"
#include "game/mechanics/FitGap.h"
#include "game/mechanics/HeatWaves.h"
#include "game/mechanics/LightningSimulator.h"
#include "game/mechanics/MoveFollow.h"
#include "game/mechanics/MoveOnMouse.h"
#include "game/mechanics/ObjectHandleOnMouseUp.h"
#include "game/mechanics/PanScene.h"
#include "game/mechanics/PauseBoneAnimation.h"
#include "game/mechanics/PickUpBody.h"
#include "game/mechanics/PingPongRotation.h"
#include "game/mechanics/RestingGoal.h"
#include "game/mechanics/ScreenPiece.h"
#include "game/mechanics/ShakeObject.h"
#include "game/mechanics/StepGate.h"
#include "game/mechanics/TapCount.h"
#include "game/mechanics/TapEnableRigidbody.h"
#include "game/mechanics/TapOnObject.h"
#include "game/mechanics/TouchAnywhere.h"
#include "game/mechanics/TransformFollow.h"
#include "game/mechanics/Tutorial.h"
#include "game/mechanics/TypePlay.h"
#include "game/mechanics/WaitGoal.h"
#include "game/mechanics/ZoomToScale.h"

namespace game {

// Has to run before level data that names these components is loaded, since the registry learns
// the names here.
void RegisterMechanicComponents() {
    using engine::ComponentRegistry;
    // The string, not the C++ class name, is what level data has to match. Renaming a class leaves
    // existing levels working as long as its string stays the same. A new component needs its
    // header included above and a line here.
    ComponentRegistry::Register<CollisionActive>("CollisionActive");
    ComponentRegistry::Register<TapEnableRigidbody>("TapEnableRigidbody");
    ComponentRegistry::Register<ObjectHandleOnMouseUp>("ObjectHandleOnMouseUp");
    ComponentRegistry::Register<DisableObject>("DisableObject");
    ComponentRegistry::Register<FailChoice>("FailChoice");
    ComponentRegistry::Register<FitGap>("FitGap");
    ComponentRegistry::Register<PanScene>("PanScene");
    ComponentRegistry::Register<StepGate>("StepGate");
    // PickUpBody, RestingGoal and ScreenPiece work with this component, the last two by looking it
    // up with GetComponent.
    ComponentRegistry::Register<DragObject>("DragObject");
    ComponentRegistry::Register<DragHorizontal2D>("DragHorizontal2D");
    ComponentRegistry::Register<DragVertically>("DragVertically");
    ComponentRegistry::Register<ZoomToScale>("ZoomToScale");
    ComponentRegistry::Register<TransformFollow>("TransformFollow");
    ComponentRegistry::Register<MoveFollow>("MoveFollow");
    ComponentRegistry::Register<MoveOnMouse>("MoveOnMouse");
    ComponentRegistry::Register<ShakeObject>("ShakeObject");
    ComponentRegistry::Register<LightningSimulator>("LightningSimulator");
    ComponentRegistry::Register<HeatWaves>("HeatWaves");
    ComponentRegistry::Register<ClickEffect>("ClickEffect");
    ComponentRegistry::Register<PingPongRotation>("PingPongRotation");
    ComponentRegistry::Register<PauseBoneAnimation>("PauseBoneAnimation");
    ComponentRegistry::Register<Tutorial>("Tutorial");
    ComponentRegistry::Register<AnimationCode>("AnimationCode");
    ComponentRegistry::Register<WaitGoal>("WaitGoal");
    ComponentRegistry::Register<TouchAnywhere>("TouchAnywhere");
    ComponentRegistry::Register<TapCount>("TapCount");
    ComponentRegistry::Register<RestingGoal>("RestingGoal");
    ComponentRegistry::Register<PickUpBody>("PickUpBody");
    ComponentRegistry::Register<ScreenPiece>("ScreenPiece");
    // RestingGoal's piece field refers to a component of this type.
    ComponentRegistry::Register<TypePlay>("TypePlay");
    ComponentRegistry::Register<TapOnObject>("TapOnObject");
    ComponentRegistry::Register<ActionEnd>("ActionEnd");
}

} // namespace game
