#pragma once

#include <string>
#include <vector>

namespace engine {

// Keys of the attachment a slot shows, by name (empty for none). Each key holds until the next.
struct SlotAttachmentTimeline {
    struct Key {
        float time = 0;
        std::string name;
    };

    int slot = 0;
    std::vector<Key> keys; // sorted by time, at least one

    // The name keyed at `time`: the first key's before it.
    const std::string& Evaluate(float time) const;
};

} // namespace engine
