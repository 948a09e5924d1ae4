/*
 * Lays out, draws and hit-tests the trees of UI objects under canvases. Enabled canvases sit in a
 * static list, from which RootCanvases picks the roots in drawing order for layout, overlay
 * drawing and pointer events. A canvas with a camera is drawn by a pass it adds to that camera,
 * the others by DrawOverlays; both go through Draw, which first lays out again if something
 * changed. The tree walks go from parent to children, so what is visited later lies on top. Draw
 * contexts copy the pointers given to SetRenderResources, so set those before drawing.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

// The enabled canvases, kept by their enable hooks: the root canvases are asked for several times
// a frame (pointer events, layout, drawing), and looking through every component of the world for
// them each time cost a headless level play a sixth of its time.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Erasing a canvas that is not listed does nothing, so OnDisable and the destructor can both call
// this.
void Forget(Canvas* canvas) {
    std::erase(EnabledCanvases(), canvas);
}

// Null until SetRenderResources is called; MakeContext copies both into each context.
RenderDevice* renderDevice = nullptr;
GlyphAtlas* renderGlyphs = nullptr;

glm::vec2 ScreenSize() {
    return {float(Screen::width()), float(Screen::height())};
}

// Visits the object's components of type T without collecting them (this runs for every element
// every frame).
template <class T, class F> void ForEach(const GameObject& o, F&& visit) {
    for (const auto& c : o.components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            visit(*t);
        }
    }
}

template <class T> T* EnabledComponent(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) {
            return t;
        }
    }
    return nullptr;
}

// The order matters: the fitter may change this object's size, ApplyLayout then places its rect,
// and the grid arranges the children within it. Children come last because their rects depend on
// the parent's. An object without a RectTransform is not placed, but its children are still
// visited.
void LayoutObject(GameObject& o) {
    if (auto* rt = dynamic_cast<RectTransform*>(o.transform())) {
        if (auto* fitter = EnabledComponent<ContentSizeFitter>(o)) {
            fitter->SetLayout();
        }
        rt->ApplyLayout();
        if (auto* grid = EnabledComponent<GridLayoutGroup>(o)) {
            grid->SetLayout();
        }
    }
    for (const auto& child : o.children()) {
        if (child->activeSelf()) {
            LayoutObject(*child);
        }
    }
}

// The rect mask's rectangle as whole target pixels (the screen-aligned bounds of its corners).
IntRect MaskRect(const RectTransform& rt, const UiDrawContext& context) {
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : rt.GetWorldCorners()) {
        const glm::vec2 p = context.ToTarget(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The edges are rounded, not the width: from 10.4 to 20.6 gives x = 10 and width 21 - 10 = 11.
    // Two masks that share an edge therefore round it to the same pixel.
    const int x0 = int(std::lround(lo.x)), y0 = int(std::lround(lo.y));
    return {x0, y0, std::max(0, int(std::lround(hi.x)) - x0), std::max(0, int(std::lround(hi.y)) - y0)};
}

// Spans 0 to 100 and 80 to 150 meet in x = 80, width 20. Rectangles that don't meet get a width or
// height of 0 instead of a negative one.
IntRect Intersect(const IntRect& a, const IntRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawObject(GameObject& o, UiDrawContext& context, float alpha, std::optional<IntRect> clip) {
    ForEach<CanvasGroup>(o, [&](const CanvasGroup& g) {
        if (g.enabled()) {
            alpha = g.ignoreParentGroups ? g.alpha : alpha * g.alpha;
        }
    });
    if (EnabledComponent<RectMask2D>(o)) {
        if (auto* rt = dynamic_cast<RectTransform*>(o.transform())) {
            const IntRect mask = MaskRect(*rt, context);
            clip = clip ? Intersect(*clip, mask) : mask;
            // Nothing below can show through an empty clip, as nested masks only shrink it, so the
            // whole subtree is skipped.
            if (clip->empty()) {
                return;
            }
        }
    }
    // An invisible group still walks its children: one of them may ignore its parent groups.
    if (alpha > 0.0f) {
        ForEach<Graphic>(o, [&](Graphic& g) {
            if (g.isActiveAndEnabled()) {
                // Set again for each graphic, since the one context is shared by the whole walk
                // and other objects leave their own values in it.
                context.alpha = alpha;
                context.clip = clip;
                g.Draw(context);
            }
        });
    }
    for (const auto& child : o.children()) {
        if (child->activeInHierarchy()) {
            DrawObject(*child, context, alpha, clip);
        }
    }
}

// Collects hits in drawing order (the caller reverses them).
void RaycastObject(const GameObject& o, glm::vec2 point, bool blocked, std::vector<Graphic*>& hits) {
    ForEach<CanvasGroup>(o, [&](const CanvasGroup& g) {
        if (g.enabled()) {
            // Blocked means that graphics here take no hits. It is inherited: under a parent with
            // blocksRaycasts off, a child group stays blocked even with its own flag on, unless it
            // ignores its parents. That is why a blocked object still has its children walked.
            blocked = (g.ignoreParentGroups ? false : blocked) || !g.blocksRaycasts;
        }
    });
    if (EnabledComponent<RectMask2D>(o)) {
        auto* rt = dynamic_cast<const RectTransform*>(o.transform());
        // A point outside the mask can't hit anything the mask clips away, so the children are
        // skipped too.
        if (rt && !rt->ContainsWorldPoint(point)) {
            return;
        }
    }
    if (!blocked) {
        ForEach<Graphic>(o, [&](Graphic& g) {
            if (g.raycastTarget && g.isActiveAndEnabled() && g.Raycast(point)) {
                hits.push_back(&g);
            }
        });
    }
    for (const auto& child : o.children()) {
        if (child->activeInHierarchy()) {
            RaycastObject(*child, point, blocked, hits);
        }
    }
}

} // namespace

const EnumInfo& EnumNames(CanvasRenderMode) {
    static const EnumInfo info{{{"ScreenSpaceOverlay", int(CanvasRenderMode::ScreenSpaceOverlay)},
                                {"ScreenSpaceCamera", int(CanvasRenderMode::ScreenSpaceCamera)}}};
    return info;
}

void Canvas::Reflect(FieldVisitor& v) {
    v.Field("renderMode", renderMode);
    v.Field("worldCamera", worldCamera);
    v.Field("sortingLayer", sortingLayer);
    v.Field("sortingOrder", sortingOrder);
    v.Field("planeDistance", planeDistance);
}

// The static list holds raw pointers, so a canvas must leave it before its memory goes.
Canvas::~Canvas() {
    Forget(this);
}

void Canvas::OnEnable() {
    // Keeps a canvas from being listed twice, which would lay it out and draw it twice.
    if (std::find(EnabledCanvases().begin(), EnabledCanvases().end(), this) == EnabledCanvases().end()) {
        EnabledCanvases().push_back(this);
    }
    // Marks the layout as not settled, so the next UpdateLayoutIfChanged does a pass even if
    // nothing has moved since the canvas was last enabled.
    laidOutRevision_ = 0;
    RegisterPass();
}
void Canvas::OnDisable() {
    Forget(this);
    UnregisterPass();
}
// The render mode and camera are fields that may be changed at any time, so the pass is checked
// again each frame.
void Canvas::LateUpdate() {
    RegisterPass();
}

void Canvas::RegisterPass() {
    Camera* camera = renderMode == CanvasRenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    // Comparing addresses is not enough: a new camera may be allocated where a destroyed one was.
    // The reference tells whether the camera that holds our pass still exists.
    if (camera == passCamera_ && (camera == nullptr || passCameraRef_)) {
        return;
    }
    UnregisterPass();
    if (camera) {
        // The pass captures this canvas, so it has to be removed before the canvas goes; OnDisable
        // does that.
        passId_ = camera->AddDrawPass([this](const Camera& c, DrawList& list) { DrawForCamera(c, list); });
        passCamera_ = camera;
        passCameraRef_.Reset(camera);
    }
}

void Canvas::UnregisterPass() {
    // The reference is empty once the camera is destroyed, and its passes are gone with it, so
    // there is nothing to remove.
    if (auto* camera = static_cast<Camera*>(passCameraRef_.object())) {
        camera->RemoveDrawPass(passId_);
    }
    passCamera_ = nullptr;
    passCameraRef_.Reset();
    passId_ = 0;
}

// A missing or disabled scaler means a scale of 1.
float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = gameObject() ? gameObject()->GetComponent<CanvasScaler>() : nullptr;
    return scaler && scaler->enabled() ? scaler->ScaleFor(ScreenSize()) : 1.0f;
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent; any Canvas above counts, even a disabled one.
    for (const GameObject* o = gameObject()->parentObject(); o; o = o->parentObject()) {
        if (o->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// False when the canvas has no rect transform to lay out.
bool Canvas::FitRoot() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        static bool reported = false;
        if (!reported) {
            // Reported once for the whole program, as this runs several times a frame.
            reported = true;
            Log::Error("Canvas on '{0}' needs a RectTransform (\"rect\" in scene data); it is not laid out",
                       name());
        }
        return false;
    }
    if (isRootCanvas()) {
        const glm::vec2 screen = ScreenSize();
        const float scale = scaleFactor();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(screen / scale);
        if (rt->localScale() != glm::vec3(scale, scale, 1.0f)) {
            rt->SetLocalScale({scale, scale, 1.0f});
        }
        if (rt->localRotation() != glm::quat(1, 0, 0, 0)) {
            rt->SetLocalRotation(glm::quat(1, 0, 0, 0));
        }
        rt->SetAnchoredPosition(screen * 0.5f);
    }
    return true;
}

void Canvas::PlaceElements() {
    const uint64_t before = RectTransform::LayoutRevision();
    LayoutObject(*gameObject());
    // A pass that moved something may not be the last one needed (a grid sized by its fitter):
    // only a pass that moved nothing lets the next ones be skipped.
    laidOutRevision_ = RectTransform::LayoutRevision() == before ? before : 0;
}

// Lays out whatever the revision says; UpdateLayoutIfChanged is the cheaper choice for calls made
// each frame.
void Canvas::UpdateLayout() {
    if (FitRoot()) {
        PlaceElements();
    }
}

void Canvas::UpdateLayoutIfChanged() {
    // FitRoot comes first so that a change it makes itself, as after a resize of the screen, can
    // show in the revision compared here.
    if (FitRoot() && laidOutRevision_ != RectTransform::LayoutRevision()) {
        PlaceElements();
    }
}

UiDrawContext Canvas::MakeContext(DrawList& list, glm::ivec2 targetSize) const {
    UiDrawContext context;
    context.device = renderDevice;
    context.glyphs = renderGlyphs;
    context.list = &list;
    context.screenSize = ScreenSize();
    context.targetSize = glm::vec2(targetSize);
    // The plane distance takes part in sorting for camera canvases; an overlay uses 0.
    context.key = SortKey{sortingLayer, sortingOrder,
                          renderMode == CanvasRenderMode::ScreenSpaceCamera ? planeDistance : 0.0f};
    return context;
}

void Canvas::Draw(UiDrawContext& context) {
    UpdateLayoutIfChanged();
    if (gameObject()->activeInHierarchy()) {
        DrawObject(*gameObject(), context, 1.0f, context.clip);
    }
}

void Canvas::DrawForCamera(const Camera& camera, DrawList& list) {
    // A nested canvas may have a pass of its own, but its graphics are drawn by the walk from the
    // root, so drawing here would show them twice.
    if (!isActiveAndEnabled() || !isRootCanvas()) {
        return;
    }
    UiDrawContext context = MakeContext(list, camera.targetSize());
    Draw(context);
}

// Appends hits with the topmost first. Only the part added here is reversed, so hits the caller
// already had keep their places.
void Canvas::Raycast(glm::vec2 screen, std::vector<Graphic*>& hits) const {
    const size_t first = hits.size();
    if (gameObject()->activeInHierarchy()) {
        RaycastObject(*gameObject(), screen, false, hits);
    }
    std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    if (!World::HasCurrent()) {
        return out;
    }
    for (Canvas* c : EnabledCanvases()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            out.push_back(c);
        }
    }
    // In load order first, as the world lists them; the sort below keeps it among equals.
    std::sort(out.begin(), out.end(),
              [](const Canvas* a, const Canvas* b) { return a->loadOrder() < b->loadOrder(); });
    // Drawing order: camera canvases by their camera's depth, then overlays over everything;
    // within each, by sorting layer and order.
    auto key = [](const Canvas* c) {
        // A camera canvas whose camera is missing counts as an overlay here, which matches
        // DrawOverlays. False sorts before true, so canvases with a camera come first.
        const Camera* camera =
            c->renderMode == CanvasRenderMode::ScreenSpaceCamera ? c->worldCamera.get() : nullptr;
        return std::make_tuple(camera == nullptr, camera ? camera->depth : 0.0f, c->sortingLayer,
                               c->sortingOrder);
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvases()) {
        c->UpdateLayout();
    }
}

void Canvas::UpdateChangedCanvases() {
    for (Canvas* c : RootCanvases()) {
        c->UpdateLayoutIfChanged();
    }
}

void Canvas::SetRenderResources(RenderDevice* device, GlyphAtlas* glyphs) {
    renderDevice = device;
    renderGlyphs = glyphs;
}

void Canvas::DrawOverlays(DrawList& list, glm::ivec2 targetSize) {
    for (Canvas* c : RootCanvases()) {
        // Brings passCamera_ in line with the present mode and camera before it decides who draws.
        // A canvas with a pass is left to its camera.
        c->RegisterPass();
        if (c->passCamera_ == nullptr) {
            UiDrawContext context = c->MakeContext(list, targetSize);
            c->Draw(context);
        }
    }
}

} // namespace engine
