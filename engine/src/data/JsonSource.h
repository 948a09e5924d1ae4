#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where a value came from, and the one format every JSON reader reports bad data in:
// "file: object 'name', component Type, section name, field 'path': problem", each part left out
// when empty. A problem says what was expected, what was found and what is used instead.
struct JsonSource {
    std::string file;
    std::string object;
    std::string component;
    std::string section;

    std::string Describe(std::string_view field, std::string_view problem) const;
};

} // namespace engine
