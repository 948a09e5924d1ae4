#pragma once

// Reading and writing reflected fields as JSON; private to the data area.

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"

#include "DataReporter.h"
#include "JsonSource.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// A reference read from data, resolved once every object of the file exists.
struct PendingRef {
    RefBase* ref = nullptr;
    const RefType* type = nullptr;
    Event::Call* call = nullptr; // set for event targets
    std::string spec;            // "#id" or "#id/Child/Path"
    JsonSource source;
    std::string field;
};

class JsonReadVisitor final : public FieldVisitor {
public:
    // Unknown members are reported when `strict` (scene data) and ignored otherwise (saved records).
    JsonReadVisitor(const nlohmann::json& node, JsonSource source, DataReporter* reporter, bool strict,
                    std::vector<PendingRef>* pending);

    // Reports members that no field consumed, except the listed ones.
    void ReportUnused(std::initializer_list<const char*> reserved);

protected:
    void Int(std::string_view name, int& v) override;
    void Float(std::string_view name, float& v) override;
    void Bool(std::string_view name, bool& v) override;
    void String(std::string_view name, std::string& v) override;
    void Vec2(std::string_view name, glm::vec2& v) override;
    void Vec3(std::string_view name, glm::vec3& v) override;
    void Vec4(std::string_view name, glm::vec4& v) override;
    void ColorField(std::string_view name, Color& v) override;
    void Enum(std::string_view name, int& v, const EnumInfo& info) override;
    void Reference(std::string_view name, RefBase& ref, const RefType& type) override;
    void Asset(std::string_view name, AssetRefBase& asset) override;
    void List(std::string_view name, ListAccess& list) override;
    void Record(std::string_view name, RecordAccess& record) override;
    void EventField(std::string_view name, Event& event) override;

private:
    const nlohmann::json* Member(std::string_view name);
    void Bad(std::string_view name, const std::string& problem);
    template <class V> void ReadFloats(std::string_view name, V& v, int n);
    JsonReadVisitor Nested(const nlohmann::json& node, std::string_view name);
    const nlohmann::json* ReadCall(std::string_view name, const nlohmann::json& c, Event::Call& call);

    const nlohmann::json& node_;
    JsonSource source_;
    DataReporter* reporter_;
    bool strict_;
    std::vector<PendingRef>* pending_;
    std::string prefix_; // field path of a nested record or list element
    std::set<std::string, std::less<>> used_;
};

// Writes fields in declared order; references as "#name" paths are not written (records have none).
class JsonWriteVisitor final : public FieldVisitor {
public:
    explicit JsonWriteVisitor(nlohmann::ordered_json& out) : out_(out) {}

protected:
    void Int(std::string_view name, int& v) override { Put(name, v); }
    void Float(std::string_view name, float& v) override;
    void Bool(std::string_view name, bool& v) override { Put(name, v); }
    void String(std::string_view name, std::string& v) override { Put(name, v); }
    void Vec2(std::string_view name, glm::vec2& v) override;
    void Vec3(std::string_view name, glm::vec3& v) override;
    void Vec4(std::string_view name, glm::vec4& v) override;
    void ColorField(std::string_view name, Color& v) override;
    void Enum(std::string_view name, int& v, const EnumInfo& info) override;
    void Reference(std::string_view name, RefBase& ref, const RefType& type) override;
    void Asset(std::string_view name, AssetRefBase& asset) override { Put(name, asset.path()); }
    void List(std::string_view name, ListAccess& list) override;
    void Record(std::string_view name, RecordAccess& record) override;
    void EventField(std::string_view, Event&) override {}

private:
    template <class T> void Put(std::string_view name, const T& value) {
        if (name.empty()) {
            out_ = value;
        } else {
            out_[std::string(name)] = value;
        }
    }
    nlohmann::ordered_json& out_;
};

} // namespace engine
