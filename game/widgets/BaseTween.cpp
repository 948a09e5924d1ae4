/*
 * Play and Stop are empty here, but the registered lambdas call them virtually, so invoking either
 * by name reaches a subclass's override.
 */
#include "game/widgets/BaseTween.h"

namespace game {

void BaseTween::Play(bool) {}

void BaseTween::Stop() {}

void BaseTween::Reflect(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("speed", speed);
    v.Field("tweenId", tweenId);
    v.Method("Play", [this](bool loop) { Play(loop); });
    v.Method("Stop", [this] { Stop(); });
}

} // namespace game
