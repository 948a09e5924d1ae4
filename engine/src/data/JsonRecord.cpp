/*
 * Turns a record into JSON text and back by passing its Visit a writing or a reading visitor.
 */
#include "engine/data/JsonRecord.h"

#include "JsonFields.h"

namespace engine {

std::string JsonRecord::Write(RecordAccess& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    JsonWriteVisitor writer(out);
    record.Visit(writer);
    return out.dump();
}

bool JsonRecord::Read(std::string_view text, RecordAccess& record, std::string* error) {
    // The false turns exceptions off, so malformed text gives a discarded value that must be
    // tested before use.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (error) {
            *error = parsed.is_discarded() ? "not JSON" : "not a JSON object";
        }
        return false;
    }
    DataReporter reporter(true);
    JsonReadVisitor reader(parsed, {}, &reporter, false, nullptr);
    record.Visit(reader);
    // Fields that were reported do not fail the read: their messages are joined here, and none
    // leaves the error empty.
    if (error) {
        error->clear();
        for (const std::string& message : reporter.Messages()) {
            *error += (error->empty() ? "" : "; ") + message;
        }
    }
    return true;
}

} // namespace engine
