/*
 * Loads texts by key for a language and its fallback, looks them up and fills in named arguments.
 * Load reads the `.json` files of both language folders into two maps; Get tries the chosen
 * language, then the fallback, then the caller's own text, and Format passes the result through
 * Substitute. All state is static, so the whole program shares one table, and the loaded texts
 * stay until the next Load or Clear.
 */
#include "engine/data/StringTable.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

#include "JsonChecks.h"
#include "JsonSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine {

std::string StringTable::language_;
std::string StringTable::fallback_;
StringTable::Entries StringTable::entries_;
StringTable::Entries StringTable::fallbackEntries_;
std::set<std::string, std::less<>> StringTable::reported_;
// Goes up by one with every Load, even one that returns false, and every Clear, so a differing
// value means the texts may have changed.
unsigned StringTable::revision_ = 0;

namespace {

// The table files of a language's folder in name order, so that duplicates are reported alike
// on every machine.
std::vector<fs::path> TableFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Adds one file's texts to out; problems go to errors and do not stop the load. origin remembers
// which file gave a key first, so the first file in name order wins and the report on a later
// duplicate can name it.
void ReadFile(const fs::path& file, StringTable::Entries& out, std::map<std::string, std::string>& origin,
              std::vector<std::string>& errors) {
    const JsonSource source{file.string()};
    std::string text;
    if (!Assets::ReadText(file.string(), text)) {
        errors.push_back(source.Describe("", "cannot be read"));
        return;
    }
    // Exceptions are off: malformed text yields a discarded value, which is not an object either,
    // so the next test catches both cases.
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    if (!table.is_object()) {
        errors.push_back(source.Describe(
            "", table.is_discarded() ? "not valid JSON; no text of it is used"
                                     : JsonChecks::Expected("a JSON object of key and text", table)));
        return;
    }
    for (const auto& [key, value] : table.items()) {
        // A rejected value is not entered in origin, so a later file can still supply the key.
        if (!value.is_string()) {
            errors.push_back(
                source.Describe(key, JsonChecks::Expected("a text string", value, "the key is left out")));
            continue;
        }
        auto [it, added] = origin.emplace(key, file.string());
        if (!added) {
            errors.push_back(
                source.Describe(key, "defined twice, also in " + it->second + "; that text is kept"));
            continue;
        }
        out.emplace(key, value.get<std::string>());
    }
}

} // namespace

StringTable::Entries StringTable::Read(const std::string& folder, const std::string& language,
                                       std::vector<std::string>& errors) {
    Entries entries;
    std::map<std::string, std::string> origin;
    for (const fs::path& file : TableFiles(fs::path(folder) / language)) {
        ReadFile(file, entries, origin, errors);
    }
    return entries;
}

bool StringTable::Load(const std::string& folder, const std::string& language, const std::string& fallback) {
    std::vector<std::string> errors;
    entries_ = Read(folder, language, errors);
    // For the same language, a second read would log its file errors twice; an empty map is
    // enough, as entries_ already has the texts.
    fallbackEntries_ = language == fallback ? Entries{} : Read(folder, fallback, errors);
    for (const std::string& error : errors) {
        Log::Error("String table {0}", error);
    }
    language_ = language;
    fallback_ = fallback;
    reported_.clear();
    ++revision_;
    // The fallback texts are in place by now, so Get can still serve them although false is
    // returned.
    if (entries_.empty()) {
        Log::Error("String table {0}: no texts for the language '{1}'; showing '{2}'",
                   (fs::path(folder) / language).string(), language, fallback);
        return false;
    }
    return true;
}

void StringTable::Clear() {
    entries_.clear();
    fallbackEntries_.clear();
    language_.clear();
    fallback_.clear();
    reported_.clear();
    ++revision_;
}

bool StringTable::Has(std::string_view key) {
    return entries_.find(std::string(key)) != entries_.end();
}

std::string StringTable::Get(std::string_view key, std::string_view orElse) {
    const std::string k(key);
    if (auto it = entries_.find(k); it != entries_.end()) {
        return it->second;
    }
    if (auto it = fallbackEntries_.find(k); it != fallbackEntries_.end()) {
        ReportMissing(key, true);
        return it->second;
    }
    ReportMissing(key, false);
    return std::string(orElse);
}

// orElse is substituted too, so a default text may hold the same `{name}` places.
std::string StringTable::Format(std::string_view key, const Args& args, std::string_view orElse) {
    return Substitute(Get(key, orElse), args);
}

void StringTable::ReportMissing(std::string_view key, bool inFallback) {
    // Nothing loaded (a test of another area) is not a missing entry.
    if (language_.empty() || reported_.find(key) != reported_.end()) {
        return;
    }
    reported_.emplace(key);
    if (inFallback) {
        Log::Error("String table '{0}': key '{1}' is missing; showing the '{2}' text", language_, key,
                   fallback_);
    } else {
        Log::Error("String table '{0}': key '{1}' is in no table", language_, key);
    }
}

// Doubled braces stand for one, and `{name}` gives way to the argument of that name: with n = 3,
// `{{x}} {n}` becomes `{x} 3`. Inserted values are not scanned again, so braces in them stay as
// they are.
std::string StringTable::Substitute(std::string_view text, const Args& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        const size_t close = c == '{' ? text.find('}', i + 1) : std::string_view::npos;
        if (close != std::string_view::npos) {
            const std::string_view name = text.substr(i + 1, close - i - 1);
            auto arg =
                std::find_if(args.begin(), args.end(), [&](const StringArg& a) { return a.name == name; });
            if (arg != args.end()) {
                out += arg->value;
                i = close;
                continue;
            }
        }
        // Also reached by a brace without a partner or with an unknown name: just the brace is
        // copied and the scan goes on behind it, so `{a{n}` with n = 3 gives `{a3`.
        out += c;
    }
    return out;
}

} // namespace engine
