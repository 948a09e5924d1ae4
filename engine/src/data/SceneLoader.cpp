/*
 * Turns the JSON of scenes and prefabs into detached object trees, either in the calling thread or
 * ahead of time on a worker. Building takes two passes: objects are created while ids and
 * references are collected, then the references are resolved once the file's ids are known. Builds
 * started ahead wait as futures in a map keyed by resolved file path, shared between threads under
 * one mutex. LoadFile() takes a waiting build if the asset variant still matches and otherwise
 * reads the file itself. Dropping the waiting builds sets a flag that makes running ones stop
 * between objects.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/LogHold.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"

#include "JsonChecks.h"
#include "JsonFieldReader.h"
#include "JsonFields.h"
#include "JsonPrefetch.h"

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace engine {

using nlohmann::json;

namespace {

// Far deeper than any scene needs, shallow enough that building the tree never exhausts the stack.
constexpr int kMaxDepth = 200;

// Whether a build ahead on this thread is no longer wanted (the game is closing).
thread_local bool buildingAhead = false;
// True only on a thread marked as building ahead while the builds are being dropped. A load on an
// unmarked thread is not cut short.
bool Abandoned();

// Builds the objects of one file. ids_ and pending_ grow across the Object() calls, so Resolve()
// has to follow the last one while the trees are still alive. Objects are registered only past the
// points where a build can still return null, so no id points to an object that was given up.
class Builder {
public:
    explicit Builder(std::string file) : file_(std::move(file)) {}

    // `where` is the position label, used in reports and as the name when the JSON gives none. An
    // unnamed first root is "#0" and its second child is "#0/1". Null means this object is left
    // out; the caller goes on with its siblings.
    std::unique_ptr<GameObject> Object(const json& j, const std::string& where, int depth = 0) {
        // Roots have depth 0, so depth 200 is still built and depth 201 is refused.
        if (depth > kMaxDepth) {
            reporter_.Report({file_, where, ""}, "children",
                             "nested deeper than " + std::to_string(kMaxDepth) +
                                 " objects; the deeper ones are left out");
            return nullptr;
        }
        if (!j.is_object()) {
            reporter_.Report({file_, where, ""}, "", "an object must be a JSON object");
            return nullptr;
        }
        // An instance takes its components and children from the prefab. Such keys beside "prefab"
        // are not read and are reported as unknown.
        if (j.contains("prefab")) {
            return PrefabInstance(j, where);
        }
        std::string name = Fields({file_, where, ""}).Text(j, "name", where);
        JsonSource source{file_, name, ""};
        // The kind of transform is chosen at creation; ReadObjectHeader() then only fills in the
        // fields of the one that exists.
        auto object = GameObject::CreateDetached(name, MakeTransform(j, source));
        ReadObjectHeader(j, *object, source);
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) {
                reporter_.Report(source, "components",
                                 JsonChecks::Expected("a list", *it, "no component is added"));
            } else {
                for (const auto& c : *it) {
                    AddComponent(*object, c, source);
                }
            }
        }
        if (auto it = j.find("children"); it != j.end() && !it->is_array()) {
            reporter_.Report(source, "children", JsonChecks::Expected("a list", *it, "no child is added"));
        } else if (it != j.end()) {
            // The label uses the index in the JSON list, so a child that is left out does not
            // shift the labels of those after it.
            for (size_t i = 0; i < it->size(); ++i) {
                if (auto child = Object((*it)[i], name + "/" + std::to_string(i), depth + 1)) {
                    object->transform()->AttachChild(std::move(child));
                }
            }
        }
        ReportUnknownKeys(
            j, source,
            {"id", "name", "tag", "layer", "active", "transform", "rect", "components", "children"});
        return object;
    }

    // Second pass over the references the readers queued. One that finds no target was already
    // reported by Lookup() and is skipped. A missing event method is reported too, but the target
    // stays set.
    void Resolve() {
        for (auto& p : pending_) {
            engine::Object* target = Lookup(p);
            if (!target) {
                continue;
            }
            p.ref->Reset(target);
            if (p.call &&
                !Event::HasMethod(dynamic_cast<GameObject*>(target), p.call->component, p.call->method)) {
                reporter_.Report(p.source, p.field,
                                 "no method " + p.call->method + " on a " + p.call->component + " of " +
                                     p.spec);
            }
        }
    }

    DataReporter& reporter() { return reporter_; }

private:
    // Returns null when there is no "rect" or the registry has no such transform type.
    std::unique_ptr<Transform> MakeTransform(const json& j, const JsonSource& source) {
        if (!j.contains("rect")) {
            return nullptr;
        }
        const auto* entry = ComponentRegistry::Find("RectTransform");
        if (!entry || !entry->isTransform) {
            reporter_.Report(source, "rect", "RectTransform is not available");
            return nullptr;
        }
        // The isTransform check above is what makes this unchecked downcast valid. release() hands
        // ownership from the registry's pointer to the returned one.
        return std::unique_ptr<Transform>(static_cast<Transform*>(entry->create().release()));
    }

    // Shared by plain objects and prefab instances. The object's current values are the fallbacks,
    // so a key absent from an instance keeps what the prefab had.
    void ReadObjectHeader(const json& j, GameObject& object, const JsonSource& source) {
        if (std::string id = Fields(source).Text(j, "id", ""); !id.empty()) {
            Register(id, &object, source);
        }
        object.SetTag(Fields(source).Text(j, "tag", object.tag()));
        object.SetLayer(Fields(source).Integer(j, "layer", object.layer()));
        object.SetActive(Fields(source).Flag(j, "active", object.activeSelf()));
        // Both keys are read into the same transform, "rect" second, so it wins where they set the
        // same field. On a prefab instance "rect" does not change the transform's type.
        for (const char* key : {"transform", "rect"}) {
            if (auto t = j.find(key); t != j.end() && !t->is_object()) {
                reporter_.Report(source, key, JsonChecks::Expected("an object", *t, "the default is used"));
            } else if (t != j.end()) {
                JsonSource ts = source;
                ts.component = object.transform()->TypeName();
                JsonReadVisitor reader(*t, ts, &reporter_, true, &pending_);
                object.transform()->Reflect(reader);
                reader.ReportUnused({});
            }
        }
    }

    // `source` is a copy, so the component name set below does not leak into the reports of the
    // next component.
    void AddComponent(GameObject& object, const json& c, JsonSource source) {
        std::string type = c.is_object() ? Fields(source).Text(c, "type", "") : "";
        const auto* entry = ComponentRegistry::Find(type);
        // Transform types are refused because the object received its transform when it was
        // created.
        if (!entry || entry->isTransform) {
            reporter_.Report(source, "", "unknown component " + (type.empty() ? JsonChecks::Brief(c) : type));
            return;
        }
        // The object owns the component from here on; the raw pointer serves for registering its
        // id and reading its fields.
        Component* component = object.AddComponent(entry->create());
        source.component = type;
        if (std::string id = Fields(source).Text(c, "id", ""); !id.empty()) {
            Register(id, component, source);
        }
        ReadFields(*component, c, source);
    }

    // Used for new components and for prefab overrides. "enabled" is set on the component directly
    // and not through Reflect(), so it is listed below among the keys that are not reported as
    // unused.
    void ReadFields(Component& component, const json& fields, const JsonSource& source) {
        if (!fields.is_object()) {
            reporter_.Report(source, "fields",
                             JsonChecks::Expected("an object", fields, "the defaults are used"));
            return;
        }
        if (fields.contains("enabled")) {
            component.SetEnabled(Fields(source).Flag(fields, "enabled", component.enabled()));
        }
        JsonReadVisitor reader(fields, source, &reporter_, true, &pending_);
        component.Reflect(reader);
        reader.ReportUnused({"type", "id", "enabled"});
    }

    // Changes go to a clone, so the prefab held by the resource store is not altered by its
    // instances.
    std::unique_ptr<GameObject> PrefabInstance(const json& j, const std::string& where) {
        JsonSource source{file_, where, ""};
        source.object = Fields(source).Text(j, "name", where);
        std::string path = Fields(source).Text(j, "prefab", "");
        auto prefab = path.empty() ? nullptr : Resources::LoadAsset<Prefab>(path);
        if (!prefab) {
            reporter_.Report(source, "prefab", "prefab not found: " + path);
            return nullptr;
        }
        auto object = CloneDetached(prefab->root());
        // Without a "name" key source.object holds the position label here, which must not replace
        // the prefab's own name.
        if (j.contains("name")) {
            object->SetName(source.object);
        }
        source.object = object->name();
        // The header comes before the overrides, so an override with an empty path has the last
        // word on the root. With "active" false in the header and true in such an override, the
        // root ends up active.
        ReadObjectHeader(j, *object, source);
        if (auto it = j.find("overrides"); it != j.end() && !it->is_array()) {
            reporter_.Report(source, "overrides",
                             JsonChecks::Expected("a list", *it, "no override is applied"));
        } else if (it != j.end()) {
            for (const auto& o : *it) {
                ApplyOverride(*object, o, source);
            }
        }
        ReportUnknownKeys(
            j, source, {"prefab", "id", "name", "tag", "layer", "active", "transform", "rect", "overrides"});
        return object;
    }

    // Changes one object inside the clone, found by path from the root, or the root itself when
    // the path is empty. Overrides run in list order, so a later one wins on the same field.
    void ApplyOverride(GameObject& root, const json& o, JsonSource source) {
        if (!o.is_object()) {
            reporter_.Report(source, "overrides",
                             JsonChecks::Expected("an object", o, "the override is skipped"));
            return;
        }
        std::string path = Fields(source).Text(o, "path", "");
        Transform* at = path.empty() ? root.transform() : root.transform()->Find(path);
        if (!at) {
            reporter_.Report(source, "overrides", "no child " + path + " in the prefab");
            return;
        }
        GameObject& target = *at->gameObject();
        source.object = target.name();
        if (o.contains("active")) {
            target.SetActive(Fields(source).Flag(o, "active", target.activeSelf()));
        }
        if (auto t = o.find("transform"); t != o.end()) {
            JsonReadVisitor reader(*t, source, &reporter_, true, &pending_);
            target.transform()->Reflect(reader);
        }
        if (!o.contains("component")) {
            return;
        }
        std::string type = Fields(source).Text(o, "component", "");
        // The type name must match exactly, and only the first component of that type is changed.
        for (const auto& c : target.components()) {
            if (!type.empty() && type == c->TypeName()) {
                source.component = type;
                auto fields = o.find("fields");
                // Missing "fields" counts as an empty object, so it is not reported as a value of
                // the wrong type.
                ReadFields(*c, fields == o.end() ? json::object() : *fields, source);
                return;
            }
        }
        reporter_.Report(source, "overrides", "no component " + type + " to override");
    }

    // The reader of an object's own members: a value of another type is reported and the
    // fallback kept, so one bad member never stops the file.
    JsonFieldReader Fields(const JsonSource& source) {
        return JsonFieldReader(source, reporter_, JsonFieldReader::NullText::Absent);
    }

    // Objects and components share one set of ids. emplace() keeps the first entry, so references
    // to a duplicate id lead to the object registered first.
    void Register(const std::string& id, engine::Object* object, const JsonSource& source) {
        if (!ids_.emplace(id, object).second) {
            reporter_.Report(source, "id", "duplicate id " + id);
        }
    }

    // Drops the first character of the spec, then splits at the first slash: "door/handle/knob"
    // gives the id "door" and the child path "handle/knob". The spec must not be empty, since
    // substr(1) would throw.
    engine::Object* Lookup(const PendingRef& p) {
        std::string_view spec = std::string_view(p.spec).substr(1);
        size_t slash = spec.find('/');
        std::string id(spec.substr(0, slash));
        auto it = ids_.find(id);
        if (it == ids_.end()) {
            reporter_.Report(p.source, p.field, "dangling reference " + p.spec);
            return nullptr;
        }
        engine::Object* found = it->second;
        // A path can only start from a game object. An id that names a component, followed by a
        // path, is reported as dangling.
        if (slash != std::string_view::npos) {
            auto* go = dynamic_cast<GameObject*>(found);
            Transform* t = go ? go->transform()->Find(spec.substr(slash + 1)) : nullptr;
            if (!t) {
                reporter_.Report(p.source, p.field, "dangling reference " + p.spec);
                return nullptr;
            }
            found = t->gameObject();
        }
        // A direct match comes first. Otherwise a game object stands for its first component the
        // field accepts, and a component stands for its game object when the field wants one.
        if (p.type->accepts(found)) {
            return found;
        }
        if (auto* go = dynamic_cast<GameObject*>(found); go && !p.type->isGameObject) {
            for (const auto& c : go->components()) {
                if (p.type->accepts(c.get())) {
                    return c.get();
                }
            }
        }
        if (auto* c = dynamic_cast<Component*>(found); c && p.type->isGameObject) {
            return c->gameObject();
        }
        reporter_.Report(p.source, p.field, "reference " + p.spec + " has no object of the field's type");
        return nullptr;
    }

    // `j` must be a JSON object, as key() throws for other values; Object() checks this before
    // either caller gets here.
    void ReportUnknownKeys(const json& j, const JsonSource& source,
                           std::initializer_list<const char*> known) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) {
                ok |= it.key() == k;
            }
            if (!ok) {
                reporter_.Report(source, it.key(), "unknown field");
            }
        }
    }

    std::string file_;
    DataReporter reporter_;
    // References in reading order, each with the place to fill and the source to name in a report.
    std::vector<PendingRef> pending_;
    // Pointers that own nothing; the trees being built own the objects.
    std::unordered_map<std::string, engine::Object*> ids_;
};

int LineOf(std::string_view text, size_t byte) {
    int line = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        line += text[i] == '\n';
    }
    return line;
}

// The objects of a parsed file: a scene's "objects" or a prefab's "root", read in place.
SceneLoader::Result Build(const json& doc, const std::string& fileName) {
    SceneLoader::Result result;
    // Set before the shape is checked: valid JSON without objects or a root counts as parsed, with
    // one problem and no roots.
    result.parsed = true;
    // These point into `doc`, which the caller keeps alive until the build is done.
    std::vector<const json*> objects;
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
        for (const auto& o : doc["objects"]) {
            objects.push_back(&o);
        }
    } else if (doc.is_object() && doc.contains("root")) {
        objects.push_back(&doc["root"]);
    } else {
        Log::Error("{0}: expected an object with \"objects\" (a scene) or \"root\" (a prefab)", fileName);
        result.problems = 1;
        return result;
    }
    Builder builder(fileName);
    // A scene built ahead and no longer wanted stops between its objects; a prefab (one root)
    // always builds whole, as the resource store keeps it.
    for (size_t i = 0; i < objects.size() && !(i > 0 && Abandoned()); ++i) {
        // Objects left out leave no gap in the roots. If the second of three fails, two roots
        // remain, and the third is still labelled "#2".
        if (auto o = builder.Object(*objects[i], "#" + std::to_string(i))) {
            result.roots.push_back(std::move(o));
        }
    }
    // Runs after the loop, so the first object can refer to an id that appears only in the last.
    builder.Resolve();
    result.problems = builder.reporter().Count();
    return result;
}

// A file read, parsed and built on a worker thread (SceneLoader::Prefetch), waiting for its load.
struct BuiltAhead {
    SceneLoader::Result result;
    std::vector<LogLine> log; // what the build reported, written when the load takes it
    std::string variant;      // the asset variant it was built with
};

// Guards builtAhead. It must not be held while waiting for a build, because a worker that loads a
// nested prefab comes back through LoadFile() and takes this lock itself.
std::mutex aheadMutex;
std::unordered_map<std::string, std::future<BuiltAhead>> builtAhead;
// Set while DropPrefetched waits: builds still running stop at their next object.
std::atomic<bool> dropping{false};

bool Abandoned() {
    return buildingAhead && dropping;
}

// At exit, builds still running finish before what they use goes away.
struct DropAtExit {
    // Declared after the mutex, the map and the flag, so it is destroyed before them and can still
    // use them.
    ~DropAtExit() { SceneLoader::DropPrefetched(); }
} dropAtExit;

// The build of `file` started ahead, taken once; none when none was started or when the asset
// variant changed since (a new language): the load then reads the file again.
std::optional<SceneLoader::Result> TakeBuiltAhead(const std::string& file) {
    std::future<BuiltAhead> build;
    {
        std::lock_guard lock(aheadMutex);
        auto it = builtAhead.find(file);
        if (it == builtAhead.end()) {
            return std::nullopt;
        }
        // Moved out and erased under the lock, so one caller gets the build; the wait in get()
        // comes after the lock is released.
        build = std::move(it->second);
        builtAhead.erase(it);
    }
    BuiltAhead built = build.get();
    // On a mismatch the held log lines are dropped with the objects, as the new read reports its
    // own.
    if (built.variant != Assets::Variant()) {
        return std::nullopt;
    }
    LogHold::Replay(built.log);
    return std::move(built.result);
}

} // namespace

// A syntax error gives no roots, one problem and parsed as false.
SceneLoader::Result SceneLoader::LoadText(std::string_view text, const std::string& fileName) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        Log::Error("{0}:{1}: not valid JSON: {2}", fileName, LineOf(text, e.byte), e.what());
        return {{}, 1, false};
    } catch (const json::exception& e) {
        // A number beyond the range of a double, or nesting too deep to parse.
        Log::Error("{0}: not valid JSON: {1}", fileName, e.what());
        return {{}, 1, false};
    }
    return Build(doc, fileName);
}

// `path` must be the resolved file name, the same string the build ahead was stored under. May
// block until a build still running finishes.
SceneLoader::Result SceneLoader::LoadFile(const std::string& path) {
    if (auto built = TakeBuiltAhead(path)) {
        return std::move(*built);
    }
    return ReadAndBuild(path);
}

// Does not look for a build ahead of its own file. The worker runs this function, and going
// through LoadFile() instead could make it wait for its own future.
SceneLoader::Result SceneLoader::ReadAndBuild(const std::string& path) {
    // A parse started ahead (JsonPrefetch) is taken, else the file is read and parsed now.
    if (JsonPrefetch::Waiting(path)) {
        JsonPrefetch::Parsed parsed = JsonPrefetch::Take(path);
        if (!parsed.error.empty()) {
            Log::Error("{0}", parsed.error);
            return {{}, 1, false};
        }
        return Build(parsed.doc, path);
    }
    std::string text;
    if (!Assets::ReadText(path, text)) {
        Log::Error("File not found: {0}", path);
        return {};
    }
    return LoadText(text, path);
}

// Nested prefabs in a build come through this loader too, so they can also use a build started
// ahead.
void SceneLoader::RegisterPrefabLoader() {
    Resources::RegisterLoader<Prefab>([](const std::string& path) -> std::shared_ptr<Prefab> {
        std::string file = Assets::Resolve(path, {".json"});
        if (file.empty()) {
            return nullptr;
        }
        auto result = LoadFile(file);
        // Covers unreadable files, invalid JSON and a root that was left out. Reported problems
        // alone do not stop a prefab that has a root.
        if (result.roots.empty()) {
            return nullptr;
        }
        if (result.roots.size() > 1) {
            Log::Error("{0}: a prefab has one root object; the others are ignored", file);
        }
        // The spare is filled only by a build that Prefetch() started.
        return std::make_shared<Prefab>(std::move(result.roots.front()), std::move(result.spare));
    });
}

void SceneLoader::Prefetch(const std::string& assetPath) {
    if (Resources::IsLoaded<Prefab>(assetPath)) {
        return;
    }
    if (std::string file = Assets::Resolve(assetPath, {".json"}); !file.empty()) {
        BuildAhead(file, true);
    }
}

// No spare is asked for, since a scene's roots are moved into the world and not cloned. The path
// is resolved as SceneManager does it, so both arrive at the same key.
void SceneLoader::PrefetchScene(const std::string& name) {
    if (std::string file = Assets::Resolve("scenes/" + name, {".json"}); !file.empty()) {
        BuildAhead(file, false);
    }
}

// False both for a finished build and for a file with none. The zero wait only polls, so holding
// the lock here does not block on the worker.
bool SceneLoader::IsBuildingAhead(const std::string& file) {
    std::lock_guard lock(aheadMutex);
    auto it = builtAhead.find(file);
    return it != builtAhead.end() &&
           it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void SceneLoader::BuildAhead(const std::string& file, bool spare) {
    // Folders and the clear count are captured on the calling thread, so the worker builds with
    // the state at the time of the request even if it changes meanwhile.
    auto build = [file, spare, folders = Assets::folders(), clears = Resources::Clears()] {
        Assets::UseFolders use(folders);
        Resources::KeepUnlessClearedSince keep(clears);
        LogHold hold;
        buildingAhead = true;
        BuiltAhead built;
        built.result = ReadAndBuild(file);
        // The copy a level's start would make, without its hooks: they run when it is attached.
        if (spare && built.result.roots.size() == 1 && !Abandoned()) {
            built.result.spare = CloneDetached(*built.result.roots.front());
        }
        // Taken while the hold is still in place, so the lines of the spare copy are included.
        built.log = hold.Take();
        built.variant = folders.variant;
        return built;
    };
    std::lock_guard lock(aheadMutex);
    // A second request for a file already in the map is ignored, including its wish for a spare.
    if (builtAhead.count(file) == 0) {
        // The async policy is needed: a deferred task would not start until get(), and
        // IsBuildingAhead() would keep seeing it as not ready.
        builtAhead.emplace(file, std::async(std::launch::async, std::move(build)));
    }
}

// Blocks until the builds in the map have ended. Each turn swaps the map out and waits without the
// lock, which running builds may need; the next turn picks up entries added meanwhile.
void SceneLoader::DropPrefetched() {
    dropping = true;
    // A build still running may start none of its own, but take turns as JsonPrefetch::Clear does.
    for (;;) {
        std::unordered_map<std::string, std::future<BuiltAhead>> dropped;
        {
            std::lock_guard lock(aheadMutex);
            if (builtAhead.empty()) {
                // Cleared under the lock that found the map empty, so a build entered afterwards
                // starts with the flag down.
                dropping = false;
                return;
            }
            dropped.swap(builtAhead);
        }
        // Each future waits for its worker as it is destroyed here, outside the lock.
    }
}

} // namespace engine
