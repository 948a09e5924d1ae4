/*
 * Registers three animation components under their names, plus one loader each for skeleton data
 * and animator controllers that turns a resource path into a file and loads it.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"

namespace engine {

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
    Resources::RegisterLoader<SkeletonData>([](const std::string& path) -> std::shared_ptr<SkeletonData> {
        // An empty resolved path gives a null resource instead of a load attempt.
        std::string file = Assets::Resolve(path, {".json"});
        return file.empty() ? nullptr : SkeletonData::Load(file);
    });
    Resources::RegisterLoader<AnimatorController>(
        [](const std::string& path) -> std::shared_ptr<AnimatorController> {
            // Both suffixes are passed on, the more specific one first.
            std::string file = Assets::Resolve(path, {".controller.json", ".json"});
            return file.empty() ? nullptr : AnimatorController::Load(file);
        });
}

} // namespace engine
