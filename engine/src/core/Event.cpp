/*
 * Calls an event's stored targets by component type name and method name, then its code listeners.
 * Reflection does the method lookup: a component's Reflect shows its bindable methods to a
 * MethodFinder, which calls the one whose name matches. HasMethod uses the same finder without an
 * argument, so it only tests for the method.
 */
#include "engine/core/Event.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NullFieldVisitor.h"

namespace engine {

namespace {
// Finds one bindable method by name and optionally calls it.
class MethodFinder final : public NullFieldVisitor {
public:
    MethodFinder(const std::string& method, const EventArg* argument)
        : method_(method), argument_(argument) {}
    bool found = false;

protected:
    bool WantsMethods() const override { return !found; }
    void BindableMethod(std::string_view name, const MethodRef& m) override {
        // The first match wins; a later method of the same name is neither called nor counted.
        if (found || name != method_) {
            return;
        }
        found = true;
        if (argument_) {
            m.Call(*argument_);
        }
    }

private:
    const std::string& method_;
    const EventArg* argument_;
};

// Returns the first component whose type name matches exactly, so a second one of the same type is
// not reached.
Component* FindByTypeName(const GameObject& object, const std::string& type) {
    for (const auto& c : object.components()) {
        if (type == c->TypeName()) {
            return c.get();
        }
    }
    return nullptr;
}
} // namespace

bool Event::HasMethod(const GameObject* object, const std::string& component, const std::string& method) {
    if (!object) {
        return false;
    }
    Component* c = FindByTypeName(*object, component);
    if (!c) {
        return false;
    }
    MethodFinder finder(method, nullptr);
    c->Reflect(finder);
    return finder.found;
}

void Event::Invoke() const {
    // Copies: a handler may change this event (a button rebinding itself).
    auto calls = calls_;
    for (const auto& call : calls) {
        // The cast gives null both for an empty target and for one that is not a GameObject;
        // either is logged and skipped, and the remaining calls still run.
        auto* object = dynamic_cast<GameObject*>(call.target.object());
        Component* c = object ? FindByTypeName(*object, call.component) : nullptr;
        if (!c) {
            Log::Error("Event call skipped: no {0} on its target for {1}", call.component, call.method);
            continue;
        }
        MethodFinder finder(call.method, &call.argument);
        c->Reflect(finder);
        if (!finder.found) {
            Log::Error("Event call skipped: {0} has no method {1}", call.component, call.method);
        }
    }
    // Copied only after the calls have run, so a listener that one of them added is called in this
    // same Invoke, while changes made by a listener wait for the next.
    auto listeners = listeners_;
    for (const auto& listener : listeners) {
        listener();
    }
}

} // namespace engine
