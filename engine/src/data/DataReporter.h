#pragma once

#include "JsonSource.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

// Reports bad data once per distinct message: to the log, or only into Messages() when quiet.
class DataReporter {
public:
    explicit DataReporter(bool quiet = false) : quiet_(quiet) {}
    void Report(const JsonSource& source, std::string_view field, std::string_view problem);
    int Count() const { return static_cast<int>(seen_.size()); }
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    bool quiet_;
    std::set<std::string> seen_;
    std::vector<std::string> messages_;
};

} // namespace engine
