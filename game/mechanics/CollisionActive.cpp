#include "game/mechanics/CollisionActive.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

#include "game/utility/Utility.h"

namespace game {

void CollisionActive::Reflect(engine::FieldVisitor& v) {
    v.Field("lsEnable", lsEnable);
    v.Field("lsDisable", lsDisable);
    v.Field("delayTime", delayTime);
}

void CollisionActive::OnCollisionEnter2D(const engine::Collision2D&) {
    // The call may outlive this component (its object destroyed meanwhile): hold it weakly.
    engine::Ref<CollisionActive> self(this);
    engine::Tweens::DelayedCall(delayTime, [self] {
        if (CollisionActive* c = self.get())
            c->Switch();
    });
}

void CollisionActive::Switch() {
    Utility::SetActiveAll(lsDisable, false);
    Utility::SetActiveAll(lsEnable, true);
}

} // namespace game
