/*
 * Turns the contact hooks of an object into text lines in a journal that several probes can share,
 * so a test can compare the order of hooks across objects. An enter is written before onEnter
 * runs, so a callback that throws or destroys an object does not lose the line.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// Writes every contact hook it receives as "<object>.<Hook>:<other object>".
class ContactProbe : public Behaviour {
public:
    // Not owned, and must be set before the first hook arrives, since Note dereferences it
    // unchecked.
    std::vector<std::string>* journal = nullptr;
    std::function<void(ContactProbe&, Collider2D*)> onEnter;
    std::vector<Collision2D> collisions;

    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("CollisionEnter", c.collider());
        collisions.push_back(c);
        if (onEnter)
            onEnter(*this, c.collider());
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c.collider()); }
    void OnTriggerEnter2D(Collider2D* other) override {
        Note("TriggerEnter", other);
        if (onEnter)
            onEnter(*this, other);
    }
    void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", other); }

private:
    void Note(const char* hook, Collider2D* other) {
        journal->push_back(name() + "." + hook + ":" + (other ? other->name() : std::string("null")));
    }
};

} // namespace engine::testing
