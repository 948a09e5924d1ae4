/*
 * Counts begin and end events per ordered pair of collider ids and trigger flag, and turns the net
 * change over a batch into hooks for both sides. Push only updates the count and queues the key;
 * TakeChanges later compares the count with what was last delivered, so an end and a new begin in
 * one batch cancel out. Pairs with no contact left are erased once they have been taken.
 */
#include "ContactTracker2D.h"

#include <utility>

namespace engine {

namespace {

// Both vectors flip with the sides, because the normal runs from A to B and the velocity is B's
// relative to A.
void SwapSides(ContactEvent2D& e) {
    std::swap(e.colliderA, e.colliderB);
    std::swap(e.bodyA, e.bodyB);
    std::swap(e.idA, e.idB);
    e.normal = -e.normal;
    e.relativeVelocity = -e.relativeVelocity;
}

ContactDelivery2D Side(const ContactEvent2D& e, bool sideA, bool enter) {
    ContactDelivery2D d;
    using Kind = ContactDelivery2D::Kind;
    d.kind = e.trigger ? (enter ? Kind::TriggerEnter : Kind::TriggerExit)
                       : (enter ? Kind::CollisionEnter : Kind::CollisionExit);
    d.self = sideA ? e.colliderA : e.colliderB;
    d.other = sideA ? e.colliderB : e.colliderA;
    d.selfBody = sideA ? e.bodyA : e.bodyB;
    d.otherBody = sideA ? e.bodyB : e.bodyA;
    if (enter && !e.trigger) {
        d.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
        // The normal runs from A to B: towards A is its reverse.
        glm::vec2 towardsSelf = sideA ? -e.normal : e.normal;
        for (int i = 0; i < e.pointCount; ++i) {
            d.contacts.push_back({e.points[i], towardsSelf, e.separations[i]});
        }
    }
    return d;
}

} // namespace

void ContactTracker2D::Push(ContactEvent2D event) {
    if (event.idA > event.idB) {
        SwapSides(event);
    }
    // Built after the swap, so events with ids (7, 3) and (3, 7) count on one pair.
    Key key{event.idA, event.idB, event.trigger};
    auto [it, fresh] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    if (!pair.queued) {
        pair.queued = true;
        changed_.push_back(key);
    }
    if (event.begin) {
        ++pair.count;
        pair.last = std::move(event);
    } else {
        // An end without its begin (never expected) must not make the count negative.
        if (pair.count > 0) {
            --pair.count;
        }
        if (fresh) {
            pair.last = std::move(event);
        }
    }
}

std::vector<ContactDelivery2D> ContactTracker2D::TakeChanges() {
    std::vector<ContactDelivery2D> out;
    // The two lists trade places, so that neither is allocated again in the next step.
    taking_.clear();
    taking_.swap(changed_);
    for (const Key& key : taking_) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) {
            continue;
        }
        Pair& pair = it->second;
        // Cleared so that a pair which stays in the map can be queued again by the next Push.
        pair.queued = false;
        bool touching = pair.count > 0;
        // With count 1 and delivered true, an end and a begin lead back to 1: no hooks.
        if (touching != pair.delivered) {
            pair.delivered = touching;
            out.push_back(Side(pair.last, true, touching));
            out.push_back(Side(pair.last, false, touching));
        }
        if (pair.count == 0) {
            pairs_.erase(it);
        }
    }
    return out;
}

bool ContactTracker2D::IsTouching(std::uint64_t a, std::uint64_t b, bool trigger) const {
    if (a > b) {
        std::swap(a, b);
    }
    auto it = pairs_.find(Key{a, b, trigger});
    return it != pairs_.end() && it->second.delivered;
}

} // namespace engine
