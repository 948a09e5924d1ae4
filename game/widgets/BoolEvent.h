#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace game {

// An event that hands its listeners one bool (a toggle's new value). Listeners are code; a
// listener may add or remove listeners while the event runs (they count from the next Invoke).
class BoolEvent {
public:
    void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(bool value) const {
        auto listeners = listeners_;
        for (const auto& listener : listeners) {
            listener(value);
        }
    }

private:
    std::vector<std::function<void(bool)>> listeners_;
};

} // namespace game
