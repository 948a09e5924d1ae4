#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class DrawList;
class GameObject;
class GlyphAtlas;
class Graphic;
class RectTransform;
class RenderDevice;
struct UiDrawContext;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
const EnumInfo& EnumNames(CanvasRenderMode);

// The root of a UI tree on the screen. Its object's rect transform is fitted to the screen
// (Screen::width() x Screen::height() pixels divided by the scale factor, scaled back up by it),
// so world space under a canvas is screen pixels, origin bottom-left, y up. A root canvas is a
// scene root object (or under parents that do not move it).
//
// Drawing: elements draw in hierarchy order (parents before children, earlier siblings first), so
// later ones cover earlier ones. ScreenSpaceCamera canvases draw in their camera's draw pass,
// sorted with the camera's renderers by (sortingLayer, sortingOrder); ScreenSpaceOverlay canvases
// (or a camera canvas without a camera) are drawn by DrawOverlays after every camera.
// Only root canvases draw: a Canvas under another canvas is part of its parent's tree.
class Canvas : public Behaviour {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float planeDistance = 100.0f; // SortKey depth in the camera's pass

    ~Canvas() override;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows a change of renderMode or worldCamera made since the last frame.
    void LateUpdate() override;

    // The canvas scaler's scale for the current screen (1 without a scaler).
    float scaleFactor() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Fits the root to the screen and places every element (layout groups, size fitters, anchors).
    void UpdateLayout();
    // The same, skipping the placing while nothing has changed since a pass that moved nothing
    // (RectTransform::LayoutRevision()): a static screen costs no layout.
    void UpdateLayoutIfChanged();
    // Lays out (if changed) and adds the whole tree's triangles to context.list.
    void Draw(UiDrawContext& context);
    // Raycast targets under the screen point, topmost first, skipping elements whose canvas group
    // blocks no raycasts and points clipped away by a rect mask.
    void Raycast(glm::vec2 screen, std::vector<Graphic*>& hits) const;

    // Live, active root canvases in drawing order: camera canvases by camera depth, then overlay
    // canvases; each by sortingLayer and sortingOrder (equal ones in load order). Pointer raycasts
    // try them last to first.
    static std::vector<Canvas*> RootCanvases();
    static void ForceUpdateCanvases();
    // UpdateLayoutIfChanged() on every root canvas (what each frame does).
    static void UpdateChangedCanvases();
    // What canvases draw with when a camera's draw pass runs; set once by the application.
    // Both must outlive their use; null turns the drawing of textures or text off.
    static void SetRenderResources(RenderDevice* device, GlyphAtlas* glyphs);
    // Draws every overlay canvas (and camera canvases without a camera) into the list, in
    // target pixels of the given size.
    static void DrawOverlays(DrawList& list, glm::ivec2 targetSize);

private:
    void DrawForCamera(const Camera& camera, DrawList& list);
    UiDrawContext MakeContext(DrawList& list, glm::ivec2 targetSize) const;
    bool FitRoot();
    void PlaceElements();
    void RegisterPass();
    void UnregisterPass();

    const Camera* passCamera_ = nullptr;
    RefBase passCameraRef_;
    int passId_ = 0;
    // The layout revision this canvas's elements were last placed at without moving (0: none).
    uint64_t laidOutRevision_ = 0;
};

} // namespace engine
