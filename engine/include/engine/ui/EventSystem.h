#pragma once

#include "engine/core/CurrentInstance.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerEventData.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

class GameObject;
class World;
struct Touch;

// Turns this frame's pointers (Input's touches: the mouse is finger 0) into UI events, in the
// world's pre-update phase.
//
// Each pointer is raycast against the UI first: root canvases from the last drawn to the first,
// each tree topmost element first, skipping elements that are not raycast targets or sit under a
// canvas group that blocks no raycasts. Events go to the first object, from the hit upwards, that
// has a handler of the event's kind: down, up, click (down and up on the same object), enter and
// exit (hover while a finger is on the screen, or a mouse with mouseHover), and drag once the pointer has
// moved pixelDragThreshold pixels from the press: begin drag, drag, end drag. A drag goes to the nearest drag
// handler above the hit; when that is not the pressed object (a button inside a scroll view) the pressed
// object gets its up event and no click.
//
// When no UI element is under the pointer at the press, the world picker (by default the 2D
// collider under the pointer through the main camera) names an object whose components get
// OnMouseDown, OnMouseDrag each frame while held, OnMouseUp, and OnMouseUpAsButton when released
// over the same object.
//
// It reads the raw pointer (Input::GetRawTouch), so the UI keeps working while a modal screen has
// captured the pointer from the scene (Input::SetPointerCaptured); the scene's 2D objects get no
// press then, and one held when the capture begins gets its OnMouseUp.
class EventSystem : public WorldSystem {
public:
    // A screen point to the world object under it, or null.
    using WorldPicker = std::function<GameObject*(glm::vec2 screen)>;

    // Adds itself to the world's systems and becomes current (the newest living one is); removes
    // itself when destroyed, so it must not outlive the world.
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current() { return CurrentInstance<EventSystem>::Current(); }

    int pixelDragThreshold = 10;
    // Desktop: pointer 0 (the mouse) also enters and exits elements while no button is held, at
    // Input::mousePosition(). Off by default: on a touch screen hover lasts only while a finger is down.
    bool mouseHover = false;

    void PreUpdate() override;

    // The topmost UI object under a screen point, honouring raycast targets and canvas groups.
    static GameObject* RaycastUi(glm::vec2 screen);
    // Whether a pointer (any pointer: -1) is over a UI element this frame.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The state of a pointer that is down, or null.
    const PointerEventData* pointer(int pointerId) const;

    // The object that has keyboard focus (an input field), set by presses.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }

    void SetWorldPicker(WorldPicker picker) { picker_ = std::move(picker); }
    // The 2D collider under the screen point through Camera::main(), or null.
    static GameObject* PickCollider(glm::vec2 screen);

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;
        Ref<GameObject> worldPressed; // object given OnMouseDown
    };

    void ProcessTouch(const Touch& touch);
    void ProcessPress(PointerState& state);
    void ProcessRelease(PointerState& state);
    void ProcessDrag(PointerState& state);
    void ProcessWorldHeld(PointerState& state);
    void ReleaseWorldPress(PointerState& state);
    void HandleEnterExit(PointerState& state, GameObject* newEnter);
    bool KeepsHovering(int pointerId) const;

    World& world_;
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    WorldPicker picker_;
    CurrentInstance<EventSystem> current_{*this}; // last: current through the destructor body
};

} // namespace engine
