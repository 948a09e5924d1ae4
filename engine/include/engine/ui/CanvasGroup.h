#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Shared alpha and input switches for a subtree: alpha multiplies down the tree (groups inside
// groups multiply), blocksRaycasts false lets pointers pass through every element under it,
// interactable false turns off the widgets under it. ignoreParentGroups stops the walk upwards.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Reflect(FieldVisitor& v) override;

    // The product of the alphas of the enabled groups on the object and its ancestors.
    static float GroupAlpha(const GameObject& object);
    static bool RaycastsAllowed(const GameObject& object);
    static bool InteractionAllowed(const GameObject& object);
};

} // namespace engine
