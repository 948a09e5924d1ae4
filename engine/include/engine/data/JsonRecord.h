#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>
#include <string_view>

namespace engine {

// Plain records to and from one-line JSON: members in declared order, no white space. Reading
// matches members by name in any order; absent members keep their values, unknown ones are ignored.
class JsonRecord {
public:
    template <Reflectable R> static std::string ToJson(R& record) {
        Access<R> access(record);
        return Write(access);
    }
    // False (and `error` says why) when the text is not a JSON object; the record is then untouched.
    // True otherwise; `error` then lists the members that could not be read as they stand (of
    // another type: left as they were; out of range: clamped), and is empty when there were none.
    template <Reflectable R>
    static bool FromJson(std::string_view text, R& record, std::string* error = nullptr) {
        Access<R> access(record);
        return Read(text, access, error);
    }

private:
    template <class R> struct Access final : RecordAccess {
        R& r;
        explicit Access(R& rec) : r(rec) {}
        void Visit(FieldVisitor& v) override { r.Reflect(v); }
    };
    static std::string Write(RecordAccess& record);
    static bool Read(std::string_view text, RecordAccess& record, std::string* error);
};

} // namespace engine
