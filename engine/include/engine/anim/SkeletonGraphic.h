#pragma once

#include "engine/anim/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {

// A skeletal character on a canvas (result screens, the shop): the same playback as
// SkeletonAnimation, drawn with the canvas; `scale` is canvas units per skeleton unit. Animations
// run on unscaled time, like other interface motion.
class SkeletonGraphic : public Graphic {
public:
    SkeletonPlayer player;

    Skeleton* skeleton() const { return player.skeleton(); }
    AnimationState* state() const { return player.state(); }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void Draw(UiDrawContext& context) override;

private:
    std::vector<Vertex> vertices_;
};

} // namespace engine
