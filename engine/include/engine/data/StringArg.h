#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>

namespace engine {

// One placeholder's value for a string-table text: `{name}` becomes `value`.
struct StringArg {
    std::string name;
    std::string value;

    void Reflect(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("value", value);
    }
};

} // namespace engine
