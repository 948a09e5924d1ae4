#pragma once

// Lookup by name in the animation data's lists; private to the animation area.

#include <string_view>
#include <vector>

namespace engine {

// The index of the first element whose `name` matches, or -1.
template <class T> int IndexByName(const std::vector<T>& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
