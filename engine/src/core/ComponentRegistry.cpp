/*
 * Maps component types to names and registry entries, and names back to entries. Add fills three
 * tables that the lookups read; nothing here locks them.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

namespace engine {

namespace {
struct Tables {
    std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
    std::unordered_map<std::type_index, const ComponentRegistry::Entry*> entries; // into byName
};
// Built on first use, so Add can run during static initialisation of other source files, whatever
// their order.
Tables& tables() {
    static Tables t;
    return t;
}
} // namespace

void ComponentRegistry::Add(std::type_index type, Entry entry) {
    auto& t = tables();
    t.names[type] = entry.name;
    // A separate copy for the key, because the entry itself is moved into the map in the same
    // call.
    std::string name = entry.name;
    auto it = t.byName.insert_or_assign(std::move(name), std::move(entry)).first;
    // Map nodes do not move on later inserts, so this pointer stays valid. Adding the same name
    // again overwrites the entry in place.
    t.entries[type] = &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::FindType(const std::type_info& type) {
    auto& t = tables();
    auto it = t.entries.find(std::type_index(type));
    return it == t.entries.end() ? nullptr : it->second;
}

const char* ComponentRegistry::NameOf(const std::type_info& type) {
    auto& t = tables();
    auto it = t.names.find(std::type_index(type));
    return it == t.names.end() ? "Component" : it->second.c_str();
}

} // namespace engine
