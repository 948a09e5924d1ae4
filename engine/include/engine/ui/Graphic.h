#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

#include <glm/vec2.hpp>

#include <array>

namespace engine {

class RectTransform;
struct Rect;
struct UiDrawContext;

// A visible UI element: draws itself into its rect transform's rectangle when its canvas draws,
// and, as a raycast target, can receive pointer events.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    // False: pointer raycasts pass through this element to whatever is behind it.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour multiplier animated by widgets (button tints) without touching `color`.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    Color drawColor() const { return color * tint_; }

    // Whether a screen point hits this element (inside its rectangle).
    virtual bool Raycast(glm::vec2 screen) const;
    virtual void Draw(UiDrawContext& context) = 0;

    void Reflect(FieldVisitor& v) override;

protected:
    // The local rectangle's corners in target pixels: top-left, top-right, bottom-right, bottom-left.
    std::array<glm::vec2, 4> TargetCorners(const UiDrawContext& context, const Rect& local) const;

private:
    Color tint_ = Color::White();
};

} // namespace engine
