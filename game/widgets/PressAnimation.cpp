/*
 * Retargets an image's colour, height and scale together, starting from their present values, so a
 * release in mid-press turns back without a jump. The caller supplies the end values.
 */
#include "game/widgets/PressAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void PressAnimation::AnimateTo(engine::Image& image, const engine::Color& color, float y,
                               const glm::vec3& scale, int colorTweenId) {
    engine::Image* target = &image;
    engine::Transform* t = image.transform();
    color_.Kill();
    move_.Kill();
    // The scale tween has no handle of its own, so it is stopped through its target, the
    // transform. This reaches other tweens on that transform too.
    engine::Tweens::Kill(t);
    color_ = engine::Tweens::To(
                 target, [target] { return target->color; }, [target](engine::Color c) { target->color = c; },
                 color, kSeconds)
                 .SetUpdate(true)
                 .SetId(colorTweenId);
    // The handle is kept because AtRest reads it.
    move_ = engine::Tweens::LocalMoveY(t, y, kSeconds).SetUpdate(true);
    engine::Tweens::Scale(t, scale, kSeconds).SetUpdate(true);
}

} // namespace game
