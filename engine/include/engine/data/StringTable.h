#pragma once

#include "engine/data/StringArg.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The texts a player reads, looked up by key in the table of one language.
//
// A language's table is every `*.json` file of `<folder>/<language>/`, each a flat object
// `{ "key": "text", ... }`, merged; a key defined in two files is an error naming both files (the
// first file, in name order, keeps it). The fallback language's table is read beside it: a key the
// language lacks shows the fallback's text, and a key neither has shows the caller's own text, so
// a player never sees a key. Each missing key is logged once per load.
//
// Texts hold named placeholders, `{name}`, filled from the arguments of `Format`; `{{` and `}}`
// stand for braces; a placeholder without an argument stays as written.
//
// Static, main thread only. Before any `Load` the table is empty and every lookup falls back.
class StringTable {
public:
    using Args = std::vector<StringArg>;
    using Entries = std::map<std::string, std::string>;

    // Reads `language` and `fallback` from `folder`, replacing what was loaded, and counts a new
    // revision. False when the language's folder has no table (logged): the fallback then shows.
    static bool Load(const std::string& folder, const std::string& language,
                     const std::string& fallback = "en");
    // Forgets every table (tests).
    static void Clear();

    static const std::string& Language() { return language_; }
    // Changes at every Load and Clear, so that shown texts look themselves up again.
    static unsigned Revision() { return revision_; }

    // The text of `key`: the language's, else the fallback's, else `orElse`.
    static std::string Get(std::string_view key, std::string_view orElse = {});
    // `Get` with its placeholders filled.
    static std::string Format(std::string_view key, const Args& args, std::string_view orElse = {});
    // Whether the loaded language (not its fallback) has the key.
    static bool Has(std::string_view key);

    // One language's table read from `folder` without loading it; every problem (a file that is
    // not a flat object of texts, a key defined twice) is appended to `errors` naming the file and
    // the key. For tools and tests that compare languages.
    static Entries Read(const std::string& folder, const std::string& language,
                        std::vector<std::string>& errors);
    static std::string Substitute(std::string_view text, const Args& args);

private:
    static void ReportMissing(std::string_view key, bool inFallback);

    static std::string language_;
    static std::string fallback_;
    static Entries entries_;
    static Entries fallbackEntries_;
    static std::set<std::string, std::less<>> reported_;
    static unsigned revision_;
};

} // namespace engine
