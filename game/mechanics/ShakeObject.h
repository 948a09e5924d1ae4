#pragma once

#include "engine/co/Co.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

// A tap shakes ObjectToShake for a moment (jitter, then a fade to still), while the level is on.
// The object is put back exactly where and how it was when the shake began.
class ShakeObject : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ObjectToShake;
    bool shaking = false;

    void Reflect(engine::FieldVisitor& v) override;
    void OnMouseUpAsButton() override;
    // Nothing while a shake runs.
    void shakeObject(engine::GameObject* objectToShake, float shakeDuration, float decreasePoint,
                     bool objectIs2D = false);

private:
    engine::Co shakeObjectSequence(engine::Ref<engine::GameObject> objectToShake, float totalShakeDuration,
                                   float decreasePoint, bool objectIs2D);
};

} // namespace game
