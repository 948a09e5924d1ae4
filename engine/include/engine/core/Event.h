#pragma once

#include "engine/core/MethodRef.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// An event set up in scene data (button clicks, scene events): persistent calls to a method of a
// component on a target object, with an optional argument; code can add listeners too.
class Event {
public:
    struct Call {
        RefBase target;        // a GameObject
        std::string component; // registered component type name
        std::string method;    // a method the component's Reflect offers
        EventArg argument;
    };

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void AddCall(Call call) { calls_.push_back(std::move(call)); }
    std::vector<Call>& calls() { return calls_; }
    const std::vector<Call>& calls() const { return calls_; }
    size_t ListenerCount() const { return listeners_.size(); }

    // Persistent calls first, in order, then the listeners. A call whose target is gone or whose
    // method does not exist is reported and skipped.
    void Invoke() const;

    // True when the component type on `object` offers `method`; sets the argument kind it takes.
    static bool HasMethod(const class GameObject* object, const std::string& component,
                          const std::string& method);

private:
    std::vector<Call> calls_;
    std::vector<std::function<void()>> listeners_;
};

} // namespace engine
