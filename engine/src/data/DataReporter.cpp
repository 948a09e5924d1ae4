/*
 * Turns each reported problem into one text and logs or stores it only the first time that exact
 * text appears.
 */
#include "DataReporter.h"

#include "engine/core/Log.h"

namespace engine {

void DataReporter::Report(const JsonSource& source, std::string_view field, std::string_view problem) {
    std::string text = source.Describe(field, problem);
    if (seen_.insert(text).second) {
        messages_.push_back(text);
        if (!quiet_) {
            Log::Error("{0}", text);
        }
    }
}

} // namespace engine
