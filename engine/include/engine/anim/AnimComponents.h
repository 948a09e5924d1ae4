#pragma once

namespace engine {

// Registers Animator, SkeletonAnimation and SkeletonGraphic, and the loaders of skeleton files
// (assets/skeletons/NAME.json) and animator controllers (".controller.json").
void RegisterAnimComponents();

} // namespace engine
