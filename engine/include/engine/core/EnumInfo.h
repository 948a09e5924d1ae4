#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Names of an enumeration's values, for loading and saving them by name.
// A game enum provides them with a free function found by argument-dependent lookup:
//   inline const engine::EnumInfo& EnumNames(StageScreen) { static const engine::EnumInfo info{...}; return
//   info; }
struct EnumInfo {
    std::vector<std::pair<std::string_view, int>> values;

    const std::string_view* NameOf(int value) const {
        for (const auto& [name, v] : values) {
            if (v == value) {
                return &name;
            }
        }
        return nullptr;
    }
    const int* ValueOf(std::string_view name) const {
        for (const auto& [n, v] : values) {
            if (n == name) {
                return &v;
            }
        }
        return nullptr;
    }
};

} // namespace engine
