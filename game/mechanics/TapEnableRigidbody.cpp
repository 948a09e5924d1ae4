/*
 * Drops one held body per tap by making it dynamic.
 */
#include "game/mechanics/TapEnableRigidbody.h"

#include "engine/core/Random.h"

namespace game {

void TapEnableRigidbody::Reflect(engine::FieldVisitor& v) {
    v.Field("itemList", itemList);
}

void TapEnableRigidbody::OnMouseUpAsButton() {
    std::vector<engine::Rigidbody2D*> held;
    for (auto& body : itemList) {
        if (body && body->isKinematic())
            held.push_back(body);
    }
    // Filtering first means a tap is never spent on a body already released; with none left, the
    // tap does nothing.
    if (held.empty())
        return;
    int index = engine::Random::Range(0, static_cast<int>(held.size()));
    held[static_cast<size_t>(index)]->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

} // namespace game
