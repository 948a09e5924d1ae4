/*
 * Turns raw touches and the hovering mouse into pointer events for UI handlers, and into mouse
 * callbacks for objects in the scene. Each frame PreUpdate brings layouts up to date, finds the UI
 * object under each pointer and sends it on to press, drag or release handling. The state kept for
 * each pointer id links these steps: what was pressed, dragged, hovered or held in the scene. UI
 * comes first, and the scene is asked only when a press hits no UI. Handlers are looked up from
 * the hit object towards its ancestors.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include "EventDispatch.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

using namespace ui_detail;

// Registers with the world and leaves it in the destructor, so the world must outlive this object.
// PickCollider is the picker to begin with.
EventSystem::EventSystem(World& world) : world_(world), picker_(&EventSystem::PickCollider) {
    world_.AddSystem(this);
}

EventSystem::~EventSystem() {
    world_.RemoveSystem(this);
}

GameObject* EventSystem::RaycastUi(glm::vec2 screen) {
    auto canvases = Canvas::RootCanvases();
    std::vector<Graphic*> hits;
    // Root canvases come in drawing order, so going backwards starts with the topmost. Raycast
    // puts its topmost graphic first, so the front hit of the first canvas with any hit is the one
    // seen.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->Raycast(screen, hits);
        if (!hits.empty()) {
            return hits.front()->gameObject();
        }
    }
    return nullptr;
}

// A negative id asks about any pointer.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, state] : pointers_) {
        if ((pointerId < 0 || id == pointerId) && state.data.pointerCurrentRaycast) {
            return true;
        }
    }
    return false;
}

// The result points into the stored state, so don't keep it: the entry is erased when the finger
// lifts.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

GameObject* EventSystem::PickCollider(glm::vec2 screen) {
    const Camera* camera = Camera::main();
    if (!camera) {
        return nullptr;
    }
    // Colliders lie in the z = 0 plane: follow the pointer's ray to it.
    const Ray ray = camera->ScreenPointToRay({screen, 0.0f});
    glm::vec3 point = ray.origin;
    if (ray.direction.z != 0.0f) {
        // The distance along the ray where z reaches 0: an origin at z = -10 with direction z =
        // 0.5 gives 20. A ray parallel to the plane never reaches it, so its origin is used.
        point = ray.GetPoint(-ray.origin.z / ray.direction.z);
    }
    Collider2D* collider = Physics2D::OverlapPoint(glm::vec2(point));
    return collider ? collider->gameObject() : nullptr;
}

// The raw pointer: a modal screen that captured the pointer from the scene still gets its presses.
void EventSystem::PreUpdate() {
    // Hit tests read the rects, so layouts must be current before the first raycast.
    Canvas::UpdateChangedCanvases();
    std::vector<int> seen;
    const int count = Input::rawTouchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetRawTouch(i);
        seen.push_back(touch.fingerId);
        ProcessTouch(touch);
    }
    // A finger that vanished without ending (Input was reset) lets go of what it held, without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        PointerState& state = it->second;
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        // Any of these means that a press is still open and its handlers are owed an up or end
        // event.
        const bool held = state.data.pointerPress || state.data.pointerDrag || state.worldPressed ||
                          state.data.eligibleForClick;
        if (held) {
            // With no eligibility and nothing under the pointer, ProcessRelease sends the up,
            // end-drag and exit events but no click.
            state.data.eligibleForClick = false;
            state.data.pointerCurrentRaycast = nullptr;
            ProcessRelease(state);
        }
        it = KeepsHovering(it->first) ? std::next(it) : pointers_.erase(it);
    }
    // No touch with id 0 means the mouse button is up: only hovering is updated. The delta is
    // taken before the old position is overwritten.
    if (mouseHover && std::find(seen.begin(), seen.end(), 0) == seen.end()) {
        PointerState& mouse = pointers_[0];
        mouse.data.pointerId = 0;
        mouse.data.delta = Input::rawMousePosition() - mouse.data.position;
        mouse.data.position = Input::rawMousePosition();
        mouse.data.pointerCurrentRaycast = RaycastUi(mouse.data.position);
        HandleEnterExit(mouse, mouse.data.pointerCurrentRaycast);
    }
}

bool EventSystem::KeepsHovering(int pointerId) const {
    return mouseHover && pointerId == 0;
}

void EventSystem::ProcessTouch(const Touch& touch) {
    PointerState& state = pointers_[touch.fingerId];
    PointerEventData& data = state.data;
    data.pointerId = touch.fingerId;
    data.position = touch.position;
    data.delta = touch.deltaPosition;
    data.pointerCurrentRaycast = RaycastUi(touch.position);
    // On release the entry goes, except for a hovering mouse, which needs its hover state in later
    // frames.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        ProcessRelease(state);
        if (!KeepsHovering(touch.fingerId)) {
            pointers_.erase(touch.fingerId);
        }
        return;
    }
    // Done before the phase is looked at, so a captured pointer drops its scene object even in a
    // frame where it doesn't move. UI handling goes on as usual.
    if (Input::pointerCaptured()) {
        ReleaseWorldPress(state);
    }
    if (touch.phase == TouchPhase::Began) {
        ProcessPress(state);
    } else {
        HandleEnterExit(state, data.pointerCurrentRaycast);
        ProcessDrag(state);
    }
    // Also runs in the frame of the press, so OnMouseDrag follows OnMouseDown at once.
    ProcessWorldHeld(state);
}

void EventSystem::ProcessPress(PointerState& state) {
    PointerEventData& data = state.data;
    GameObject* hit = data.pointerCurrentRaycast;
    data.eligibleForClick = true;
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    HandleEnterExit(state, hit);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](auto& h) { h.OnPointerDown(data); });
    // Without a down handler, the object that would take the click is remembered, so that the
    // release can compare against it.
    if (!pressed) {
        pressed = FindHandler<IPointerClickHandler>(hit);
    }
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    // Looked up apart from the press: a button inside a scrolling list can be the pressed object
    // while the list is the dragged one.
    data.pointerDrag = FindHandler<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(data.pointerDrag,
                                             [&](auto& h) { h.OnInitializePotentialDrag(data); });
    // A press moves the keyboard focus to what was pressed (or away from everything).
    selected_ = pressed ? pressed : hit;

    if (!hit && picker_ && !Input::pointerCaptured()) {
        if (GameObject* target = picker_(data.position)) {
            state.worldPressed = target;
            Execute<Component>(target, [](Component& c) { c.OnMouseDown(); });
        }
    }
}

void EventSystem::ProcessRelease(PointerState& state) {
    PointerEventData& data = state.data;
    GameObject* hit = data.pointerCurrentRaycast;
    // Kept because the flag is cleared before the scene object is dealt with below.
    const bool clickable = data.eligibleForClick;
    Execute<IPointerUpHandler>(data.pointerPress, [&](auto& h) { h.OnPointerUp(data); });
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // A click needs the release to resolve to the object that was pressed: pressing one button and
    // letting go over another clicks neither.
    if (data.pointerPress && data.pointerPress.get() == clickTarget && data.eligibleForClick) {
        Execute<IPointerClickHandler>(clickTarget, [&](auto& h) { h.OnPointerClick(data); });
    }
    if (data.pointerDrag && data.dragging) {
        // Sent only if the drag really began, so begin and end events come in pairs.
        Execute<IEndDragHandler>(data.pointerDrag, [&](auto& h) { h.OnEndDrag(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A finger leaves the screen; a hovering mouse stays over what it is over.
    HandleEnterExit(state, KeepsHovering(data.pointerId) ? hit : nullptr);

    if (GameObject* target = state.worldPressed) {
        Execute<Component>(target, [](Component& c) { c.OnMouseUp(); });
        // The scene's counterpart of a click: no UI in the way and the same object under the
        // pointer as at the press.
        if (!hit && clickable && picker_ && picker_(data.position) == target) {
            Execute<Component>(target, [](Component& c) { c.OnMouseUpAsButton(); });
        }
        state.worldPressed = nullptr;
    }
}

void EventSystem::ProcessDrag(PointerState& state) {
    PointerEventData& data = state.data;
    // A still pointer sends no drag events.
    if (!data.pointerDrag || data.delta == glm::vec2(0.0f)) {
        return;
    }
    if (!data.dragging) {
        const float threshold = data.useDragThreshold ? float(pixelDragThreshold) : 0.0f;
        // Measured from where the press began, not summed over the path. With a threshold of 10,
        // being 6 pixels away does nothing and 12 starts the drag.
        if (glm::length(data.position - data.pressPosition) < threshold) {
            return;
        }
        Execute<IBeginDragHandler>(data.pointerDrag, [&](auto& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // Once another object is dragged, the pressed one gets its up event and loses the click, so
    // scrolling a list doesn't click the button under the finger. If both are the same object, the
    // press stays open and may still click.
    if (data.pointerPress.get() != data.pointerDrag.get()) {
        Execute<IPointerUpHandler>(data.pointerPress, [&](auto& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(data.pointerDrag, [&](auto& h) { h.OnDrag(data); });
}

// A capture takes the pointer from the scene: the object under a press lets go, as at a release
// elsewhere.
void EventSystem::ReleaseWorldPress(PointerState& state) {
    if (GameObject* target = state.worldPressed) {
        // Cleared first, so a later release finds nothing and sends no second OnMouseUp.
        state.worldPressed = nullptr;
        Execute<Component>(target, [](Component& c) { c.OnMouseUp(); });
    }
}

void EventSystem::ProcessWorldHeld(PointerState& state) {
    if (GameObject* target = state.worldPressed) {
        Execute<Component>(target, [](Component& c) { c.OnMouseDrag(); });
    }
}

namespace {
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* o) {
    for (; o; o = o->parentObject()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// The nearest object that contains both, possibly one of them; null if either is null or they
// share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* o = a; o; o = o->parentObject()) {
        if (IsAncestorOrSelf(o, b)) {
            return o;
        }
    }
    return nullptr;
}
} // namespace

// Moves the hover from the old object to the new one. Going from A to B within one panel, A gets
// an exit and B an enter, while the panel, their common root, gets neither.
void EventSystem::HandleEnterExit(PointerState& state, GameObject* newEnter) {
    PointerEventData& data = state.data;
    if (!newEnter || !data.pointerEnter) {
        // With no old or no new object there is no common part to keep, so everything hovered is
        // left. The list runs from outer to inner, so going backwards leaves the innermost first.
        // An old object that was destroyed ends up here too, and its living ancestors are entered
        // again below if they still apply.
        for (auto it = state.hovered.rbegin(); it != state.hovered.rend(); ++it) {
            Execute<IPointerExitHandler>(it->get(), [&](auto& h) { h.OnPointerExit(data); });
        }
        state.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter) {
        return;
    }
    GameObject* root = CommonRoot(data.pointerEnter, newEnter);
    for (GameObject* o = data.pointerEnter; o && o != root; o = o->parentObject()) {
        Execute<IPointerExitHandler>(o, [&](auto& h) { h.OnPointerExit(data); });
        // Also drops references to objects destroyed meanwhile.
        std::erase_if(state.hovered, [&](const Ref<GameObject>& r) { return r.get() == o || !r; });
    }
    data.pointerEnter = newEnter;
    std::vector<GameObject*> entered;
    for (GameObject* o = newEnter; o && o != root; o = o->parentObject()) {
        entered.push_back(o);
    }
    // Outer objects first, as the pointer crosses their edges first.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        Execute<IPointerEnterHandler>(*it, [&](auto& h) { h.OnPointerEnter(data); });
        state.hovered.emplace_back(*it);
    }
}

} // namespace engine
