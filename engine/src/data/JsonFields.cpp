/*
 * Moves reflected fields between C++ objects and JSON through two visitors that answer the same
 * field callbacks. The reader looks each field up by name, converts it and reports what does not
 * fit, mostly leaving the field's present value in place; nested lists and records get visitors of
 * their own that share the reporter and the pending list. References and event targets are only
 * queued, to be resolved later. The writer builds ordered JSON, one fresh value per list element
 * or record, and puts it into its parent when complete.
 */
#include "JsonFields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "JsonChecks.h"

#include <charconv>

namespace engine {

using nlohmann::json;

namespace {
// Longer lists in data are certainly a mistake, and resizing to them would exhaust memory.
constexpr size_t kMaxListLength = 1u << 20;
// What a field read from data is left with when the data holds a value of another type.
constexpr std::string_view kKept = "the default is used";
constexpr const char* kSkipped = "; the call is skipped";
} // namespace

// The node is held by reference and must outlive the visitor. Without a reporter problems are
// dropped silently, and without a pending list every non-null reference is refused as bad.
JsonReadVisitor::JsonReadVisitor(const json& node, JsonSource source, DataReporter* reporter, bool strict,
                                 std::vector<PendingRef>* pending)
    : node_(node), source_(std::move(source)), reporter_(reporter), strict_(strict), pending_(pending) {}

// The child starts with an empty used_ set, so unknown members are tracked per object. Prefixes
// add up: element 2 of "items" inside "bag" has the path "bag.items[2]", and its field "speed" is
// reported as "bag.items[2].speed".
JsonReadVisitor JsonReadVisitor::Nested(const json& node, std::string_view name) {
    JsonReadVisitor nested(node, source_, reporter_, strict_, pending_);
    nested.prefix_ =
        prefix_.empty() ? std::string(name) : prefix_ + (name.empty() ? "" : "." + std::string(name));
    return nested;
}

const json* JsonReadVisitor::Member(std::string_view name) {
    if (name.empty()) {
        return &node_; // a list element
    }
    if (!node_.is_object()) {
        return nullptr;
    }
    auto it = node_.find(name);
    if (it == node_.end()) {
        return nullptr;
    }
    // Marked as soon as it is found, before its type is checked, so a member with a bad value is
    // not reported a second time as unknown.
    used_.emplace(name);
    return &*it;
}

void JsonReadVisitor::Bad(std::string_view name, const std::string& problem) {
    if (reporter_) {
        std::string field =
            prefix_.empty() ? std::string(name) : prefix_ + (name.empty() ? "" : "." + std::string(name));
        reporter_->Report(source_, field, problem);
    }
}

// Call this after all fields of the object have been visited; a member not yet looked up would
// count as unknown.
void JsonReadVisitor::ReportUnused(std::initializer_list<const char*> reserved) {
    if (!strict_ || !node_.is_object()) {
        return;
    }
    for (auto it = node_.begin(); it != node_.end(); ++it) {
        bool isReserved = false;
        for (const char* r : reserved) {
            isReserved |= it.key() == r;
        }
        if (!isReserved && !used_.contains(it.key())) {
            Bad(it.key(), "unknown field");
        }
    }
}

// An absent member leaves v alone without a message. A value of another type leaves it alone with
// one, while an out-of-range number is stored clamped and reported as well.
void JsonReadVisitor::Int(std::string_view name, int& v) {
    if (const json* j = Member(name)) {
        if (std::string problem = JsonChecks::ToInt(*j, v, kKept); !problem.empty())
            Bad(name, problem);
    }
}

void JsonReadVisitor::Float(std::string_view name, float& v) {
    if (const json* j = Member(name)) {
        if (std::string problem = JsonChecks::ToFloat(*j, v, kKept); !problem.empty())
            Bad(name, problem);
    }
}

void JsonReadVisitor::Bool(std::string_view name, bool& v) {
    if (const json* j = Member(name)) {
        if (j->is_boolean())
            v = j->get<bool>();
        else if (j->is_number())
            v = j->get<double>() != 0;
        else
            Bad(name, JsonChecks::Expected("true or false", *j, kKept));
    }
}

void JsonReadVisitor::String(std::string_view name, std::string& v) {
    if (const json* j = Member(name)) {
        if (j->is_string())
            v = j->get<std::string>();
        else if (j->is_null())
            v.clear();
        else
            Bad(name, JsonChecks::Expected("a string", *j, kKept));
    }
}

// Reads up to n components in one of three forms: an array, an object with the axis names as keys,
// or, for three components, a single number. Components that the data does not give keep their
// values.
template <class V> void JsonReadVisitor::ReadFloats(std::string_view name, V& v, int n) {
    const json* j = Member(name);
    if (!j) {
        return;
    }
    static const char* axes[] = {"x", "y", "z", "w"};
    // Shorter arrays are allowed: [5] read into (1, 2, 3) gives (5, 2, 3). A longer one falls
    // through to the message at the end.
    if (j->is_array() && static_cast<int>(j->size()) <= n) {
        for (int i = 0; i < static_cast<int>(j->size()); ++i) {
            if (!(*j)[i].is_number()) {
                Bad(name, JsonChecks::Expected("numbers", *j, kKept));
                return;
            }
            if (std::string problem = JsonChecks::ToFloat((*j)[i], v[i], kKept); !problem.empty())
                Bad(name, problem);
        }
    } else if (j->is_object()) {
        // Only the first n axis names are looked up, so a two-component field ignores "z" and "w".
        for (int i = 0; i < n; ++i) {
            if (auto it = j->find(axes[i]); it != j->end()) {
                if (std::string problem = JsonChecks::ToFloat(*it, v[i], kKept); !problem.empty())
                    Bad(name, problem);
            }
        }
    } else if (j->is_number() && n == 3) {
        // A single number is the z part (2D rotations).
        if (std::string problem = JsonChecks::ToFloat(*j, v[2], kKept); !problem.empty())
            Bad(name, problem);
    } else {
        Bad(name, JsonChecks::Expected("an array of " + std::to_string(n) + " numbers", *j, kKept));
    }
}

void JsonReadVisitor::Vec2(std::string_view name, glm::vec2& v) {
    ReadFloats(name, v, 2);
}
void JsonReadVisitor::Vec3(std::string_view name, glm::vec3& v) {
    ReadFloats(name, v, 3);
}
void JsonReadVisitor::Vec4(std::string_view name, glm::vec4& v) {
    ReadFloats(name, v, 4);
}

void JsonReadVisitor::ColorField(std::string_view name, Color& v) {
    const json* j = Member(name);
    if (!j) {
        return;
    }
    if (j->is_string()) {
        std::string s = j->get<std::string>();
        unsigned value = 0;
        // The lengths count the '#': 7 characters for RRGGBB, 9 with alpha.
        bool ok = s.size() == 7 || s.size() == 9;
        ok = ok && s[0] == '#' &&
             std::from_chars(s.data() + 1, s.data() + s.size(), value, 16).ec == std::errc();
        if (!ok) {
            Bad(name, JsonChecks::Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", *j, kKept));
            return;
        }
        if (s.size() == 7) {
            v = Color::FromHex(value);
        } else {
            // The alpha is the lowest byte. "#FF000080" splits into 0xFF0000 and 0x80, so the
            // alpha is 128 / 255, about 0.5.
            v = Color::FromHex(value >> 8, (value & 255) / 255.0f);
        }
    } else if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
        // An element that is not a number leaves its channel at the value set here. Alpha starts
        // at 1 and not at v.a, so an array of three numbers gives an opaque colour.
        float c[4] = {v.r, v.g, v.b, 1};
        for (size_t i = 0; i < j->size(); ++i) {
            if (std::string problem = JsonChecks::ToFloat((*j)[i], c[i], kKept); !problem.empty())
                Bad(name, problem);
        }
        v = {c[0], c[1], c[2], c[3]};
    } else {
        Bad(name, JsonChecks::Expected("a colour", *j, kKept));
    }
}

// Accepts an enumerator's name or an integer. The integer is not looked up in info, which lets a
// value that the writer stored as a plain number be read back.
void JsonReadVisitor::Enum(std::string_view name, int& v, const EnumInfo& info) {
    const json* j = Member(name);
    if (!j) {
        return;
    }
    if (j->is_string()) {
        if (const int* value = info.ValueOf(j->get<std::string>())) {
            v = *value;
        } else {
            Bad(name, "unknown enumerator " + JsonChecks::Brief(*j) + "; " + std::string(kKept));
        }
    } else if (j->is_number_integer()) {
        if (std::string problem = JsonChecks::ToInt(*j, v, kKept); !problem.empty())
            Bad(name, problem);
    } else {
        Bad(name, JsonChecks::Expected("an enumerator name", *j, kKept));
    }
}

// Queues the reference instead of resolving it, as its target may not exist yet. The queue keeps
// the address of ref, so the object holding it must stay where it is until the queue has been
// worked through. Null counts as not given.
void JsonReadVisitor::Reference(std::string_view name, RefBase& ref, const RefType& type) {
    const json* j = Member(name);
    if (!j || j->is_null()) {
        return;
    }
    if (!j->is_string() || j->get<std::string>().rfind('#', 0) != 0 || !pending_) {
        Bad(name, JsonChecks::Expected("a reference \"#id\"", *j, kKept));
        return;
    }
    std::string field = prefix_.empty() ? std::string(name) : prefix_ + "." + std::string(name);
    pending_->push_back({&ref, &type, nullptr, j->get<std::string>(), source_, field});
}

void JsonReadVisitor::Asset(std::string_view name, AssetRefBase& asset) {
    const json* j = Member(name);
    if (!j || j->is_null()) {
        return;
    }
    if (!j->is_string()) {
        Bad(name, JsonChecks::Expected("an asset path", *j, kKept));
        return;
    }
    // Assign gets the path and says whether it succeeded; a failure is reported with the asset's
    // kind and the path.
    if (!asset.Assign(j->get<std::string>())) {
        Bad(name, std::string(asset.Kind()) + " not found: " + j->get<std::string>());
    }
}

void JsonReadVisitor::List(std::string_view name, ListAccess& list) {
    const json* j = Member(name);
    if (!j || j->is_null()) {
        return;
    }
    if (!j->is_array()) {
        Bad(name, JsonChecks::Expected("a list", *j, kKept));
        return;
    }
    // Checked before Resize so that the limit holds before anything is allocated. Exactly 1048576
    // elements still pass.
    if (j->size() > kMaxListLength) {
        Bad(name, "a list of " + std::to_string(j->size()) + " elements is longer than " +
                      std::to_string(kMaxListLength) + "; the list is left as it was");
        return;
    }
    // The data's length replaces the old one, so [] empties the list. Sizing once before the loop
    // matters because visiting an element may queue the address of a reference inside it.
    list.Resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
        // The index goes into the path, not into a lookup: a field visited with an empty name
        // reads the element itself, as Member returns the node for it.
        JsonReadVisitor element = Nested((*j)[i], std::string(name) + "[" + std::to_string(i) + "]");
        list.VisitElement(i, element);
    }
}

void JsonReadVisitor::Record(std::string_view name, RecordAccess& record) {
    const json* j = Member(name);
    if (!j || j->is_null()) {
        return;
    }
    if (!j->is_object()) {
        Bad(name, JsonChecks::Expected("an object", *j, kKept));
        return;
    }
    JsonReadVisitor nested = Nested(*j, name);
    record.Visit(nested);
    // The nested visitor has its own used_ set, so the check has to be made on it here. It does
    // nothing unless the reader is strict.
    nested.ReportUnused({});
}

void JsonReadVisitor::EventField(std::string_view name, Event& event) {
    const json* j = Member(name);
    if (!j || j->is_null()) {
        return;
    }
    if (!j->is_array()) {
        Bad(name, JsonChecks::Expected("a list of calls", *j, kKept));
        return;
    }
    // A list in the data replaces the present calls as a whole, and an empty one removes them.
    // Null or a value of another type has already returned and keeps them.
    event.calls().clear();
    event.calls().reserve(j->size());
    // Filled in step with the event's calls, skipping unusable entries in both, so that index k
    // means the same call in each. Queueing has to wait until the calls stop moving in memory.
    std::vector<const json*> targets;
    for (const auto& c : *j) {
        Event::Call call;
        const json* target = c.is_object() ? ReadCall(name, c, call) : nullptr;
        if (!target) {
            // ReadCall reports its own failures, so only entries that never reached it are
            // reported here.
            if (!c.is_object())
                Bad(name, "a call needs target, component and method: " + JsonChecks::Brief(c) + kSkipped);
            continue;
        }
        event.calls().push_back(std::move(call));
        targets.push_back(target);
    }
    // Targets resolve later; the vector no longer grows, so pointers into it stay valid.
    for (size_t k = 0; pending_ && k < targets.size(); ++k) {
        Event::Call& call = event.calls()[k];
        pending_->push_back({&call.target, &RefTypeOf<GameObject>(), &call, targets[k]->get<std::string>(),
                             source_, std::string(name)});
    }
}

// Reads one call of an event; returns its target, or nullptr (after reporting) when the call is unusable.
const json* JsonReadVisitor::ReadCall(std::string_view name, const json& c, Event::Call& call) {
    for (const char* key : {"target", "component", "method"}) {
        auto it = c.find(key);
        if (it == c.end()) {
            Bad(name, "a call needs target, component and method: " + JsonChecks::Brief(c) + kSkipped);
            return nullptr;
        }
        if (!it->is_string()) {
            Bad(name, std::string("the call's ") + key + " must be a string, found " +
                          JsonChecks::Brief(*it) + kSkipped);
            return nullptr;
        }
    }
    // The loop above has proved that all three keys exist and hold strings. The const operator[]
    // depends on that, as it does not insert a missing key.
    call.component = c["component"].get<std::string>();
    call.method = c["method"].get<std::string>();
    // The argument's type follows the way the value is written: 3 becomes an int and 3.0 a float.
    // The integer test must come first because is_number() is true for integers too. A bad
    // argument is reported, but the call is kept.
    if (auto arg = c.find("arg"); arg != c.end()) {
        if (arg->is_boolean()) {
            call.argument = arg->get<bool>();
        } else if (arg->is_number_integer()) {
            int value = 0;
            if (std::string problem = JsonChecks::ToInt(*arg, value, kKept); !problem.empty())
                Bad(name, problem);
            call.argument = value;
        } else if (arg->is_number()) {
            float value = 0;
            if (std::string problem = JsonChecks::ToFloat(*arg, value, kKept); !problem.empty())
                Bad(name, problem);
            call.argument = value;
        } else if (arg->is_string()) {
            call.argument = arg->get<std::string>();
        } else {
            Bad(name, "the call's arg must be a number, a string or true/false, found " +
                          JsonChecks::Brief(*arg) + "; the call has no argument");
        }
    }
    // Points into the node being read, so it is valid only as long as that JSON is.
    return &c["target"];
}

void JsonWriteVisitor::Float(std::string_view name, float& v) {
    // The shortest text that reads back as the same float ("0.1", not "0.10000000149").
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    // JSON numbers are stored as double. Parsing the short text gives the double nearest to 0.1,
    // whereas widening the float directly would carry its rounding error into the output.
    Put(name, std::stod(std::string(buffer, result.ptr)));
}

// Vectors are written in the array form, with every component present, so ReadFloats restores all
// of them.
void JsonWriteVisitor::Vec2(std::string_view name, glm::vec2& v) {
    Put(name, json::array({v.x, v.y}));
}
void JsonWriteVisitor::Vec3(std::string_view name, glm::vec3& v) {
    Put(name, json::array({v.x, v.y, v.z}));
}
void JsonWriteVisitor::Vec4(std::string_view name, glm::vec4& v) {
    Put(name, json::array({v.x, v.y, v.z, v.w}));
}
void JsonWriteVisitor::ColorField(std::string_view name, Color& v) {
    // Alpha is written even when it is 1, and the reader takes this four-element form back channel
    // by channel.
    Put(name, json::array({v.r, v.g, v.b, v.a}));
}

void JsonWriteVisitor::Enum(std::string_view name, int& v, const EnumInfo& info) {
    if (const std::string_view* n = info.NameOf(v)) {
        Put(name, std::string(*n));
    } else {
        // A value without a name is kept as its number, so it is not lost when saved.
        Put(name, v);
    }
}

// Records hold no references; scene data is written by hand, so references are not written.
void JsonWriteVisitor::Reference(std::string_view, RefBase&, const RefType&) {}

void JsonWriteVisitor::List(std::string_view name, ListAccess& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (size_t i = 0; i < list.Size(); ++i) {
        // Starts as null. A field visited with an empty name makes Put replace the whole element,
        // while named fields turn it into an object.
        nlohmann::ordered_json element;
        JsonWriteVisitor writer(element);
        list.VisitElement(i, writer);
        array.push_back(std::move(element));
    }
    Put(name, array);
}

void JsonWriteVisitor::Record(std::string_view name, RecordAccess& record) {
    // Created as an object and not left null, so a record that writes no fields becomes {}, which
    // the reader accepts as a record; null would mean "not given".
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    JsonWriteVisitor writer(object);
    record.Visit(writer);
    Put(name, object);
}

} // namespace engine
