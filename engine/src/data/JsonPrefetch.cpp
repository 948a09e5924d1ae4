#include "JsonPrefetch.h"

#include "engine/data/Assets.h"

#include <future>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

std::mutex mutex;
std::unordered_map<std::string, std::future<JsonPrefetch::Parsed>> waiting;

// At exit, parses still running finish before the map they add to goes away.
struct WaitAtExit {
    ~WaitAtExit() { JsonPrefetch::Clear(); }
} waitAtExit;

int LineOf(const std::string& text, size_t byte) {
    int line = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        line += text[i] == '\n';
    }
    return line;
}

// Deeper than the scene loader builds objects (it leaves those out), shallow enough for any stack.
constexpr int kMaxDepth = 1000;

// The prefab paths of every prefab instance in a parsed file.
void CollectPrefabs(const nlohmann::json& j, std::vector<std::string>& out, int depth = 0) {
    if (depth > kMaxDepth) {
        return;
    }
    if (j.is_object()) {
        if (auto it = j.find("prefab"); it != j.end() && it->is_string()) {
            out.push_back(it->get<std::string>());
        }
    }
    if (j.is_object() || j.is_array()) {
        for (const auto& child : j) {
            CollectPrefabs(child, out, depth + 1);
        }
    }
}

JsonPrefetch::Parsed ParseWithPrefabs(const std::string& file, const Assets::Folders& folders) {
    JsonPrefetch::Parsed parsed = JsonPrefetch::Parse(file);
    std::vector<std::string> queue;
    CollectPrefabs(parsed.doc, queue);
    std::unordered_set<std::string> seen{file};
    while (!queue.empty()) {
        const std::string prefab = Assets::Resolve(folders, queue.back(), {".json"});
        queue.pop_back();
        if (prefab.empty() || !seen.insert(prefab).second || JsonPrefetch::Waiting(prefab)) {
            continue; // a missing prefab is the build's to report
        }
        JsonPrefetch::Parsed inner = JsonPrefetch::Parse(prefab);
        CollectPrefabs(inner.doc, queue);
        std::promise<JsonPrefetch::Parsed> done;
        done.set_value(std::move(inner));
        std::lock_guard lock(mutex);
        waiting.emplace(prefab, done.get_future());
    }
    return parsed;
}

} // namespace

JsonPrefetch::Parsed JsonPrefetch::Parse(const std::string& file) {
    Parsed parsed;
    std::string text;
    if (!Assets::ReadText(file, text)) {
        parsed.error = "File not found: " + file;
        return parsed;
    }
    try {
        parsed.doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        parsed.error = file + ":" + std::to_string(LineOf(text, e.byte)) + ": not valid JSON: " + e.what();
    } catch (const nlohmann::json::exception& e) {
        // A number beyond the range of a double, or nesting too deep to parse.
        parsed.error = file + ": not valid JSON: " + e.what();
    }
    return parsed;
}

void JsonPrefetch::Start(const std::string& file) {
    std::lock_guard lock(mutex);
    if (waiting.count(file) == 0) {
        waiting.emplace(file, std::async(std::launch::async, &JsonPrefetch::Parse, file));
    }
}

void JsonPrefetch::StartWithPrefabs(const std::string& file, Assets::Folders folders) {
    std::lock_guard lock(mutex);
    if (waiting.count(file) == 0) {
        waiting.emplace(file, std::async(std::launch::async, &ParseWithPrefabs, file, std::move(folders)));
    }
}

bool JsonPrefetch::Waiting(const std::string& file) {
    std::lock_guard lock(mutex);
    return waiting.count(file) != 0;
}

JsonPrefetch::Parsed JsonPrefetch::Take(const std::string& file) {
    std::future<Parsed> parse;
    {
        std::lock_guard lock(mutex);
        auto it = waiting.find(file);
        if (it == waiting.end()) {
            return {nullptr, "no parse of " + file + " was started"};
        }
        parse = std::move(it->second);
        waiting.erase(it);
    }
    return parse.get();
}

void JsonPrefetch::Clear() {
    // A worker still running may add the prefabs it parsed: take turns until none is left.
    for (;;) {
        std::unordered_map<std::string, std::future<Parsed>> dropped;
        {
            std::lock_guard lock(mutex);
            if (waiting.empty()) {
                return;
            }
            dropped.swap(waiting);
        }
        // Each future waits for its worker as it is destroyed here, outside the lock.
    }
}

} // namespace engine
