#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace engine::ui_detail {

// The handlers of kind H on the object that are enabled and on an active object.
template <class H> std::vector<H*> HandlersOn(const GameObject& o) {
    std::vector<H*> out;
    for (const auto& c : o.components()) {
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) {
            out.push_back(h);
        }
    }
    return out;
}

// The first object from `start` upwards that has a handler of kind H.
template <class H> GameObject* FindHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parentObject()) {
        if (!HandlersOn<H>(*o).empty()) {
            return o;
        }
    }
    return nullptr;
}

// Calls every handler of kind H on the object (collected first: handlers may add components).
template <class H, class F> bool Execute(GameObject* target, F&& call) {
    if (!target) {
        return false;
    }
    const auto handlers = HandlersOn<H>(*target);
    for (H* h : handlers) {
        call(*h);
    }
    return !handlers.empty();
}

// Execute on the first object from `start` upwards that has a handler; returns that object.
template <class H, class F> GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* target = FindHandler<H>(start);
    Execute<H>(target, call);
    return target;
}

} // namespace engine::ui_detail
