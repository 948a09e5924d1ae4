#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint2D.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// A touch between two colliders began or ended: one Box2D contact (one pair of fixtures), or a
// pair found by the world's own trigger test.
struct ContactEvent2D {
    RefBase colliderA, colliderB; // Collider2D
    RefBase bodyA, bodyB;         // their Rigidbody2D, if any
    std::uint64_t idA = 0, idB = 0;
    bool begin = true;
    bool trigger = false;
    // Begin of a collision only:
    glm::vec2 normal{0, 0}; // from A towards B
    int pointCount = 0;
    glm::vec2 points[2]{};
    float separations[2]{};
    glm::vec2 relativeVelocity{0, 0}; // of B relative to A
};

// One hook to call on the object of `self`.
struct ContactDelivery2D {
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    Kind kind = Kind::CollisionEnter;
    RefBase self, other, selfBody, otherBody;
    glm::vec2 relativeVelocity{0, 0};     // of other relative to self
    std::vector<ContactPoint2D> contacts; // normals point towards self
};

// Turns contact events into enter and exit hooks per pair of colliders. A collider made of several
// fixtures touches another while any of their fixtures touch; what counts is the state at the
// end of a batch, so a contact that Box2D drops and makes again in one step (a body type switch,
// rebuilt shapes) is no new enter.
class ContactTracker2D {
public:
    void Push(ContactEvent2D event);
    // The pairs whose state changed since the last call, in the order of their first event; each
    // gives a hook for both colliders, A's first.
    std::vector<ContactDelivery2D> TakeChanges();
    bool IsTouching(std::uint64_t a, std::uint64_t b, bool trigger) const;
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Key {
        std::uint64_t a, b;
        bool trigger;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b) ^ (k.trigger ? 1u : 0u);
        }
    };
    struct Pair {
        int count = 0;
        bool delivered = false;
        bool queued = false;
        ContactEvent2D last; // the latest begin (or the event that created the pair)
    };

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::vector<Key> changed_;
    std::vector<Key> taking_; // TakeChanges' copy of changed_, kept for its memory
};

} // namespace engine
