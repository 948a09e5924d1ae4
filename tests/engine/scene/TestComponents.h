/*
 * Gives the scene tests a component, Mover, that has many kinds of field and methods that events
 * can call. Reflect ties the names used in JSON to members and methods, and calls records which
 * methods ran. RegisterTestComponents has to run before a text naming Mover is loaded.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

// Small components with one field of each kind, for the loading and copying tests.
enum class Mood { Calm = 0, Angry = 3 };
// The unnamed parameter only selects the overload for Mood. The values have a gap, so an
// enumerator's position cannot stand in for its value.
inline const engine::EnumInfo& EnumNames(Mood) {
    static const engine::EnumInfo info{{{"Calm", 0}, {"Angry", 3}}};
    return info;
}

struct Step {
    float duration = 0;
    std::string anim;
    void Reflect(engine::FieldVisitor& v) {
        v.Field("duration", duration);
        v.Field("anim", anim);
    }
};

class Mover : public engine::Behaviour {
public:
    int count = 0;
    float speed = 1;
    bool loop = false;
    std::string label;
    glm::vec3 target{0};
    engine::Color tint;
    Mood mood = Mood::Calm;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Mover> partner;
    std::vector<int> numbers;
    std::vector<Step> steps;
    std::vector<engine::Ref<engine::GameObject>> list;
    engine::Event onDone;
    // Left out of Reflect, so it is filled by the methods alone.
    std::vector<std::string> calls;

    // A key in the file that is not named here, such as "speeed", is reported as an unknown field.
    // The methods capture this, so they act on the very component that was reflected.
    void Reflect(engine::FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("loop", loop);
        v.Field("label", label);
        v.Field("target", target);
        v.Field("tint", tint);
        v.Field("mood", mood);
        v.Field("other", other);
        v.Field("partner", partner);
        v.Field("numbers", numbers);
        v.Field("steps", steps);
        v.Field("list", list);
        v.Field("onDone", onDone);
        v.Method("Poke", [this] { calls.push_back("Poke"); });
        v.Method("Add", [this](int n) {
            count += n;
            calls.push_back("Add " + std::to_string(n));
        });
        v.Method("Say", [this](std::string s) { calls.push_back("Say " + s); });
        v.Method("Scale", [this](float f) {
            speed *= f;
            calls.push_back("Scale");
        });
        v.Method("Flag", [this](bool b) {
            loop = b;
            calls.push_back(b ? "Flag on" : "Flag off");
        });
    }
};

// Runs before every test of several fixtures, so registering the same name again must do no harm.
inline void RegisterTestComponents() {
    engine::ComponentRegistry::Register<Mover>("Mover");
}
