/*
 * Turns JSON text into the parameters, clips and layers of an AnimatorController. The order of
 * reading matters, because names are replaced by indices on the way: states look up clips,
 * conditions look up parameters, and transitions look up the states of their layer. A faulty entry
 * is reported and then dropped or repaired while the rest is read on. Once the clips and layers
 * are in, the controller numbers the property paths of its curves.
 */
#include "AnimatorControllerReader.h"

#include "engine/core/Log.h"

#include "data/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Members are kept in file order, the order clips, skins and animations are listed in.
using Json = nlohmann::ordered_json;

// Builds the label of an object with a known name, such as: clip "Run". Callers join labels from
// the outside in, so a report shows the whole way to the object.
std::string Quoted(std::string_view kind, std::string_view name) {
    return std::string(kind) + " \"" + std::string(name) + "\"";
}

// Builds a label by position, counted from 0, for entries that have no name or whose name has not
// been read yet.
std::string Indexed(std::string_view kind, size_t index) {
    return std::string(kind) + " " + std::to_string(index);
}

// Reads one animator file. Every problem is reported with the file, the object (for example:
// layer "Base" transition 2 condition 0) and the field, then skipped or replaced by the field's
// default.
class Reader : JsonFieldReader {
public:
    Reader(AnimatorController& controller, DataReporter& reporter)
        : JsonFieldReader({controller.source}, reporter), controller_(controller) {}

    void Read(const Json& root) {
        // A root of another type is reported and leaves the controller empty, but it does not make
        // ReadAnimatorJson return false.
        if (!root.is_object()) {
            Report("animator", "", "the file must hold a JSON object");
            return;
        }
        ReadParameters(Member(root, "parameters", Json::value_t::array, "animator"));
        ReadClips(Member(root, "clips", Json::value_t::object, "animator"));
        ReadLayers(Member(root, "layers", Json::value_t::array, "animator"));
        controller_.IndexProperties();
    }

private:
    // ---- parameters ----

    void ReadParameters(const Json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string position = Indexed("parameter", i);
            const Json& json = list[i];
            if (!json.is_object() || Text(json, "name", "", position).empty()) {
                Report(position, "name", "each parameter must be an object with a name; skipped");
                continue;
            }
            AnimatorParameter parameter;
            // Text gave a non-empty name although its default is empty, so the member is there.
            parameter.name = json["name"].get<std::string>();
            std::string object = Quoted("parameter", parameter.name);
            // The first parameter of a name wins. Conditions find parameters by name, so a second
            // one could not be reached.
            if (controller_.FindParameter(parameter.name) >= 0) {
                Report(object, "name", "another parameter has this name; this one is skipped");
                continue;
            }
            if (ReadParameterValue(json, object, parameter)) {
                controller_.parameters.push_back(std::move(parameter));
            }
        }
    }

    // Sets the type and the one default that belongs to it. False makes the caller drop the
    // parameter, and transitions with a condition on it are then dropped too, since the name is no
    // longer found.
    bool ReadParameterValue(const Json& json, const std::string& object, AnimatorParameter& parameter) const {
        std::string type = Text(json, "type", "", object);
        if (type == "float") {
            parameter.type = AnimatorParameter::Type::Float;
            parameter.defaultFloat = Number(json, "default", 0, object);
        } else if (type == "int") {
            parameter.type = AnimatorParameter::Type::Int;
            float value = Number(json, "default", 0, object);
            parameter.defaultInt = static_cast<int>(value);
            // The cast cuts towards zero, and casting back shows whether anything was lost: 2.7
            // becomes 2, and 2 differs from 2.7, so it is reported.
            if (static_cast<float>(parameter.defaultInt) != value) {
                Report(object, "default", "must be a whole number; cut to one");
            }
        } else if (type == "bool") {
            parameter.type = AnimatorParameter::Type::Bool;
            parameter.defaultBool = Flag(json, "default", false, object);
        } else if (type == "trigger") {
            // No default is read for a trigger, so a "default" member has no effect here.
            parameter.type = AnimatorParameter::Type::Trigger;
        } else {
            Report(object, "type", "must be \"float\", \"int\", \"bool\" or \"trigger\"; skipped");
            return false;
        }
        return true;
    }

    // ---- clips ----

    void ReadClips(const Json& clips) {
        for (const auto& [name, json] : clips.items()) {
            std::string object = Quoted("clip", name);
            if (!json.is_object()) {
                Report(object, "", "must be an object; skipped");
                continue;
            }
            AnimationClip clip;
            clip.name = name;
            clip.loop = Flag(json, "loop", false, object);
            for (const auto& [path, keys] : Member(json, "curves", Json::value_t::object, object).items()) {
                ReadCurve(clip, path, keys, object);
            }
            ReadClipEvents(clip, Member(json, "events", Json::value_t::array, object), object);
            // Must follow the curves and events, since the length is measured from them.
            SetLength(clip, json, object);
            controller_.clips.push_back(std::move(clip));
        }
    }

    // Keys {time, value, in, out, step}. A key giving neither tangent gets a smooth one (the mean
    // of the slopes to its neighbours); "step": true holds its value until the next key.
    void ReadCurve(AnimationClip& clip, const std::string& path, const Json& keys, const std::string& owner) {
        std::string object = owner + " " + Quoted("curve", path);
        if (!keys.is_array() || keys.empty()) {
            Report(object, "", "must be a non-empty array of keys; skipped");
            return;
        }
        std::vector<std::pair<Keyframe, bool>> read; // a key, and whether it gave no tangent
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string key = object + " " + Indexed("key", i);
            if (!keys[i].is_object()) {
                Report(key, "", "must be an object; skipped");
                continue;
            }
            // The flag is set only when both tangents are absent. With just one given, ReadKey
            // uses it for both sides and no smoothing takes place.
            read.emplace_back(ReadKey(keys[i], key), !keys[i].contains("in") && !keys[i].contains("out"));
        }
        // If every key was skipped, no curve is added. SetLength counts on this when it takes the
        // last key of each curve.
        if (read.empty()) {
            return;
        }
        auto earlier = [](const auto& a, const auto& b) { return a.first.time < b.first.time; };
        if (!std::is_sorted(read.begin(), read.end(), earlier)) {
            Report(object, "", "keys are not in time order; sorted");
            // A stable sort keeps keys with equal times in file order. The sorted order also makes
            // the last key the latest one, which SetLength needs.
            std::stable_sort(read.begin(), read.end(), earlier);
        }
        std::vector<Keyframe> frames;
        for (const auto& [frame, smooth] : read) {
            frames.push_back(frame);
        }
        // Smoothing reads only times and values, so one pass over a copy gives every tangent.
        AnimationCurve smoothed(frames);
        for (size_t i = 0; i < frames.size(); ++i) {
            // Only keys without tangents are changed; for the others the values from the file
            // stay. The results go into frames and not into the smoothed copy, which is used for
            // nothing else.
            if (read[i].second) {
                smoothed.SmoothTangents(static_cast<int>(i), 0);
                frames[i].inTangent = smoothed[static_cast<int>(i)].inTangent;
                if (!std::isinf(frames[i].outTangent)) { // a step stays a step
                    frames[i].outTangent = smoothed[static_cast<int>(i)].outTangent;
                }
            }
        }
        // The -1 means that the curve has no property index yet; IndexProperties fills it in after
        // all clips are read.
        clip.curves.push_back({path, AnimationCurve(std::move(frames)), -1});
    }

    // Always gives a usable key: a missing time is reported and read as 0, and a negative one is
    // raised to 0.
    Keyframe ReadKey(const Json& json, const std::string& key) const {
        Keyframe frame;
        if (!json.contains("time")) {
            Report(key, "time", "is missing");
        }
        frame.time = Number(json, "time", 0, key);
        if (frame.time < 0) {
            Report(key, "time", "must not be negative; 0 is used");
            frame.time = 0;
        }
        frame.value = Number(json, "value", 0, key);
        // Each tangent falls back on the other. A key with only "out": 2 gets 2 for both, one with
        // only "in": 3 gets 3 for both, and one with neither gets 0 until ReadCurve smooths it.
        frame.inTangent = Number(json, "in", Number(json, "out", 0, key), key);
        frame.outTangent = Number(json, "out", frame.inTangent, key);
        if (Flag(json, "step", false, key)) {
            // Infinity marks the step and replaces any "out" value that was given. ReadCurve looks
            // for it before it writes a smoothed tangent.
            frame.outTangent = std::numeric_limits<float>::infinity();
        }
        return frame;
    }

    void ReadClipEvents(AnimationClip& clip, const Json& list, const std::string& owner) const {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string key = owner + " " + Indexed("event", i);
            const Json& json = list[i];
            if (!json.is_object()) {
                Report(key, "", "must be an object; skipped");
                continue;
            }
            AnimationClipEvent event;
            if (!json.contains("time")) {
                Report(key, "time", "is missing");
            }
            // A negative time is raised to 0 without a report; a missing one is reported and read
            // as 0.
            event.time = std::max(Number(json, "time", 0, key), 0.0f);
            event.function = Text(json, "function", "", key);
            // Read as a float first so that a fraction can be noticed and reported.
            float number = Number(json, "int", 0, key);
            event.intParameter = static_cast<int>(number);
            if (static_cast<float>(event.intParameter) != number) {
                Report(key, "int", "must be a whole number; cut to one");
            }
            clip.events.push_back(std::move(event));
        }
        // Puts the events in time order and keeps those with equal times in file order. Unlike
        // keys, events out of order are not reported.
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const AnimationClipEvent& a, const AnimationClipEvent& b) { return a.time < b.time; });
    }

    // The length defaults to the latest key or event and can only be made longer. With a last key
    // at 1.5 and an event at 2, the length is 2; "length": 3 gives 3, and "length": 1 is reported
    // and gives 2.
    void SetLength(AnimationClip& clip, const Json& json, const std::string& object) const {
        float last = 0;
        for (const auto& curve : clip.curves) {
            // The last key exists and is the latest, because ReadCurve adds no empty curve and
            // sorts its keys.
            last = std::max(last, curve.curve.keys().back().time);
        }
        for (const auto& event : clip.events) {
            last = std::max(last, event.time);
        }
        clip.length = Number(json, "length", last, object);
        if (clip.length < last) {
            Report(object, "length", "is shorter than the last key; the last key's time is used");
            clip.length = last;
        }
    }

    // ---- layers ----

    void ReadLayers(const Json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string position = Indexed("layer", i);
            const Json& json = list[i];
            if (!json.is_object()) {
                Report(position, "", "must be an object; skipped");
                continue;
            }
            AnimatorLayer layer;
            // A layer without a name is called after its position in the list, so the third entry
            // becomes "Layer 2". Skipped entries count as well.
            layer.name = Text(json, "name", "Layer " + std::to_string(i), position);
            std::string object = Quoted("layer", layer.name);
            layer.weight = Number(json, "weight", 1, object);
            if (layer.weight < 0 || layer.weight > 1) {
                Report(object, "weight", "must lie in 0..1; clamped");
                layer.weight = std::clamp(layer.weight, 0.0f, 1.0f);
            }
            // The states must come first: the default state and the transitions are looked up
            // among them by name.
            ReadStates(layer, Member(json, "states", Json::value_t::array, object), object);
            ReadDefaultState(layer, json, object);
            const Json& transitions = Member(json, "transitions", Json::value_t::array, object);
            for (size_t t = 0; t < transitions.size(); ++t) {
                ReadTransition(layer, transitions[t], object + " " + Indexed("transition", t));
            }
            controller_.layers.push_back(std::move(layer));
        }
    }

    void ReadStates(AnimatorLayer& layer, const Json& list, const std::string& owner) const {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string position = owner + " " + Indexed("state", i);
            const Json& json = list[i];
            // Text is called only on an object. Anything else gives an empty name and takes the
            // same way out as a state without one.
            std::string name = json.is_object() ? Text(json, "name", "", position) : "";
            if (name.empty()) {
                Report(position, "name", "each state must be an object with a name; skipped");
                continue;
            }
            std::string object = owner + " " + Quoted("state", name);
            // The first state of a name wins, so a name in a transition points to one state. The
            // same name may appear in another layer.
            if (layer.FindState(name) >= 0) {
                Report(object, "name", "another state of the layer has this name; this one is skipped");
                continue;
            }
            AnimatorState state;
            state.name = name;
            state.speed = Number(json, "speed", 1, object);
            std::string clip = Text(json, "clip", "", object);
            // An index of -1 means no clip. A state that names none is accepted silently, while an
            // unknown name is reported; the state is kept in both cases, so transitions to it
            // still resolve.
            state.clip = clip.empty() ? -1 : controller_.FindClip(clip);
            if (!clip.empty() && state.clip < 0) {
                Report(object, "clip", "no clip \"" + clip + "\"; the state poses nothing");
            }
            layer.states.push_back(std::move(state));
        }
    }

    void ReadDefaultState(AnimatorLayer& layer, const Json& json, const std::string& object) const {
        std::string name = Text(json, "defaultState", "", object);
        if (name.empty()) {
            return; // the first state
        }
        int state = layer.FindState(name);
        if (state < 0) {
            Report(object, "defaultState", "no state \"" + name + "\"; the first state is used");
        }
        // A name that was not found gives -1, which becomes 0, the first state.
        layer.defaultState = std::max(state, 0);
    }

    // Fills a local transition and adds it to the layer only at the end, so each early return
    // drops it whole and leaves the layer unchanged.
    void ReadTransition(AnimatorLayer& layer, const Json& json, const std::string& object) const {
        if (!json.is_object()) {
            Report(object, "", "must be an object; skipped");
            return;
        }
        AnimatorTransition transition;
        if (!ReadEnds(layer, json, object, transition)) {
            return;
        }
        // The presence of the member turns the exit time on, whatever its value: "exitTime": 0
        // counts too. Without the member, exitTime holds 1 but hasExitTime is false.
        transition.hasExitTime = json.contains("exitTime");
        transition.exitTime = Number(json, "exitTime", 1, object);
        transition.duration = Number(json, "duration", 0, object);
        if (transition.duration < 0) {
            Report(object, "duration", "must not be negative; 0 is used");
            transition.duration = 0;
        }
        transition.offset = Number(json, "offset", 0, object);
        transition.canTransitionToSelf = Flag(json, "canTransitionToSelf", false, object);
        const Json& conditions = Member(json, "conditions", Json::value_t::array, object);
        for (size_t c = 0; c < conditions.size(); ++c) {
            AnimatorCondition condition;
            if (!ReadCondition(conditions[c], object + " " + Indexed("condition", c), condition)) {
                return; // a transition missing one of its conditions would fire when it must not
            }
            transition.conditions.push_back(condition);
        }
        // With neither a condition nor an exit time, nothing would say when the transition is due.
        if (transition.conditions.empty() && !transition.hasExitTime) {
            Report(object, "conditions", "a transition needs conditions or an exit time; skipped");
            return;
        }
        layer.transitions.push_back(std::move(transition));
    }

    // Resolves both state names to indices in this layer, and returns false after reporting the
    // first end that fails.
    bool ReadEnds(const AnimatorLayer& layer, const Json& json, const std::string& object,
                  AnimatorTransition& transition) const {
        std::string from = Text(json, "from", "", object);
        std::string to = Text(json, "to", "", object);
        // Here -1 has two sources, "*" for any state and a name that was not found. The check
        // below therefore looks at the text as well, so "*" passes and an unknown "Run" is
        // rejected.
        transition.from = from == "*" ? -1 : layer.FindState(from);
        // "*" has no special meaning here, since a transition must lead to one definite state.
        transition.to = layer.FindState(to);
        if (from != "*" && transition.from < 0) {
            Report(object, "from",
                   from.empty() ? "is missing (\"*\" for any state); skipped"
                                : "no state \"" + from + "\"; skipped");
            return false;
        }
        if (transition.to < 0) {
            Report(object, "to", to.empty() ? "is missing; skipped" : "no state \"" + to + "\"; skipped");
            return false;
        }
        return true;
    }

    bool ReadCondition(const Json& json, const std::string& object, AnimatorCondition& condition) const {
        std::string name = json.is_object() ? Text(json, "parameter", "", object) : "";
        // A condition that is not an object gives an empty name. ReadParameters stores no
        // parameter without a name, so the lookup fails and the condition is reported like one
        // with an unknown parameter.
        condition.parameter = controller_.FindParameter(name);
        if (condition.parameter < 0) {
            Report(object, "parameter", "no parameter \"" + name + "\"; the transition is skipped");
            return false;
        }
        using Type = AnimatorParameter::Type;
        using Mode = AnimatorCondition::Mode;
        Type type = controller_.parameters[static_cast<size_t>(condition.parameter)].type;
        // Bools and triggers may leave the mode out and get "if". Numbers have no natural default,
        // so a missing mode stays empty, matches no entry below and is reported.
        std::string mode =
            Text(json, "mode", type == Type::Bool || type == Type::Trigger ? "if" : "", object);
        struct Known {
            const char* name;
            Mode mode;
            bool flags; // for bools and triggers, else for numbers
        };
        static const Known known[] = {{"if", Mode::If, true},
                                      {"ifNot", Mode::IfNot, true},
                                      {"greater", Mode::Greater, false},
                                      {"less", Mode::Less, false},
                                      {"equals", Mode::Equals, false},
                                      {"notEqual", Mode::NotEqual, false}};
        bool flagType = type == Type::Bool || type == Type::Trigger;
        for (const Known& k : known) {
            // Three tests must hold: the mode is of the parameter's kind, "ifNot" is for bools
            // only, and "equals" and "notEqual" are for ints only. A trigger with "ifNot" passes
            // the first and fails the second; a float with "equals" passes the first two and fails
            // the third.
            bool fits = k.flags == flagType && (k.mode != Mode::IfNot || type == Type::Bool) &&
                        ((k.mode != Mode::Equals && k.mode != Mode::NotEqual) || type == Type::Int);
            if (mode == k.name && fits) {
                condition.mode = k.mode;
                // The threshold is read for every mode and is 0 when left out, so "greater" alone
                // compares with 0.
                condition.threshold = Number(json, "threshold", 0, object);
                return true;
            }
        }
        Report(
            object, "mode",
            "\"" + mode + "\" does not fit parameter \"" + name + "\"" +
                " (bool: if, ifNot; trigger: if; float: greater, less; int: greater, less, equals, notEqual)"
                "; the transition is skipped");
        return false;
    }

    AnimatorController& controller_;
};

} // namespace

bool ReadAnimatorJson(AnimatorController& controller, std::string_view text) {
    Json root;
    try {
        // Parsing comes before any reading, so text that is not JSON leaves the controller's
        // contents as they were.
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        Log::Error("{0}: not valid JSON: {1}", controller.source, error.what());
        return false;
    }
    DataReporter reporter;
    Reader(controller, reporter).Read(root);
    // Problems the Reader reports do not change the result: the controller keeps what could be
    // read, and the load counts as done.
    return true;
}

} // namespace engine
