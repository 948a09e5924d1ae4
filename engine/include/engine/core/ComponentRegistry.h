#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

// Component types by name, so scene data can create them. Registration is explicit: each area
// has a Register...Components() function that the application calls at start.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        bool isTransform = false;
    };

    template <class T> static void Register(std::string name) {
        Add(std::type_index(typeid(T)),
            Entry{std::move(name), [] { return Component::Make<T>(); }, std::is_base_of_v<Transform, T>});
    }

    static const Entry* Find(std::string_view name);
    // The entry of a component's own type (copying one); null when its type is not registered.
    static const Entry* FindType(const std::type_info& type);
    static const char* NameOf(const std::type_info& type);

private:
    static void Add(std::type_index type, Entry entry);
};

} // namespace engine
