/*
 * Combines the settings of the canvas groups on an object and its ancestors. The three queries
 * share ForEachGroup, which climbs from the object towards the root, skips disabled groups and
 * stops above a group that ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

namespace {
// Visits the enabled groups from the object upwards until one ignores its parents or `visit`
// returns false.
template <class F> void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        bool stop = false;
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) {
                continue;
            }
            if (!visit(*g)) {
                return;
            }
            // The remaining groups on the same object still count; the climb ends after them.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) {
            return;
        }
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Groups of 0.5 and 0.5 give 0.25; no group gives 1.
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::RaycastsAllowed(const GameObject& object) {
    bool allowed = true;
    // The assignment is also the visitor's answer: the first group that says no ends the walk and
    // leaves the result false.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

bool CanvasGroup::InteractionAllowed(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

} // namespace engine
