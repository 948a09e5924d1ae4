/*
 * Loads one named section of a JSON ad settings file into AdServiceSettings. Load parses the file,
 * then ReadFile, ReadSection, ReadFormats and ReadFormat walk down the tree, wrapping each value
 * they read in a Field that checks it, stores it and knows its path for messages. The readers stop
 * at the first mismatch, leave its text in the error string that the Fields share, and pass false
 * back up to Load. Values are read into a copy, so the caller's settings change only when the
 * whole read succeeds.
 */
#include "engine/services/AdServiceSettings.h"

#include "data/JsonChecks.h"
#include "data/JsonSource.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

namespace {

using nlohmann::json;

// Upper bounds keep every value inside float range (a larger double cast to float is undefined)
// and catch typos such as a latency in milliseconds.
constexpr double kMaxSeconds = 3600;
constexpr double kMaxRevenue = 1000; // USD per impression
constexpr double kMinDensity = 0.5, kMaxDensity = 10;
constexpr int kMaxImageSide = 10000;

// Used only in the error text for an unknown field, so a key added to ReadSection has to be added
// here by hand.
constexpr const char* kSectionFields = "name, seed, initLatency, countryCode, consentGiven, consentRequired, "
                                       "density, nativeRegisterFailRate, networks, creatives, nativeImages, "
                                       "formats";
constexpr const char* kFormatFields =
    "fillRate, latency, failFirstLoads, displayFailRate, revenue, duration, collapsibleRate";

// Stream formatting drops trailing zeros: 3600 prints as "3600", where std::to_string on a double
// gives "3600.000000".
std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "" or two ASCII letters, upper-cased; false for anything else.
bool ReadRegion(const std::string& text, std::string& out) {
    if (!text.empty() && (text.size() != 2 || !IsLetter(text[0]) || !IsLetter(text[1]))) {
        return false;
    }
    out = text;
    for (char& c : out) {
        // Only letters get this far, and lower-case ASCII letters all come after the upper-case
        // ones, so one comparison is enough: "us" becomes "US".
        c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    }
    return true;
}

// The region of the user's first preferred locale that names one ("" when none does).
std::string LocaleRegion() {
    std::string region;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The SDL list ends with an entry whose language is null.
        for (const SDL_Locale* locale = locales; locale->language && region.empty(); ++locale) {
            if (locale->country) {
                // A country that is not two letters, such as "419", leaves region empty, so the
                // loop moves on to the next locale.
                ReadRegion(locale->country, region);
            }
        }
        SDL_free(locales);
    }
    return region;
}

// One value of the file: its section and its field path within it ("formats.banner.latency").
// Each reader checks the type and the range, stores the value, and otherwise describes the
// mismatch in `error`, in the format of JsonSource.
class Field {
public:
    // Holds references to the value and the error string, so the parsed document and that string
    // must outlive the Fields made from them.
    Field(const json& value, JsonSource source, std::string path, std::string& error)
        : value_(value), source_(std::move(source)), path_(std::move(path)), error_(error) {}

    const json& value() const { return value_; }
    // Starts a new path, so messages place fields relative to the section. Like At, it throws when
    // the key is absent, so callers pass keys they have just iterated over or checked with
    // contains.
    Field Section(const std::string& key) const {
        JsonSource section = source_;
        section.section = key;
        return Field(value_.at(key), section, "", error_);
    }
    Field At(const std::string& key) const {
        // "banner" under "formats" becomes "formats.banner", while a field directly in the section
        // gets no leading dot.
        return Field(value_.at(key), source_, path_.empty() ? key : path_ + "." + key, error_);
    }
    Field At(size_t index) const {
        return Field(value_.at(index), source_, path_ + "[" + std::to_string(index) + "]", error_);
    }

    // Fail and Problem always return false, so a reader can record the message and stop in one
    // return statement.
    bool Fail(const std::string& expected) const { return Problem(JsonChecks::Expected(expected, value_)); }
    bool Problem(const std::string& text) const {
        error_ = source_.Describe(path_, text);
        return false;
    }
    // Sets the section name by hand because Section would throw on a key that the file lacks.
    bool MissingSection(const std::string& key, const std::string& present) const {
        JsonSource section = source_;
        section.section = key;
        error_ = section.Describe("", "no such section (the file has " + present + ")");
        return false;
    }
    bool Unknown(const char* known) const {
        return Problem(std::string("unknown field (known: ") + known + ")");
    }

    bool Number(double lo, double hi, float& out) const {
        // A value of another type becomes NaN and so fails the same test as a number out of range.
        // The test is made in double, before the narrowing cast.
        double v = value_.is_number() ? value_.get<double>() : std::nan("");
        if (!(v >= lo && v <= hi)) { // NaN fails both
            return Fail("a number from " + NumberText(lo) + " to " + NumberText(hi));
        }
        out = static_cast<float>(v);
        return true;
    }
    bool Fraction(float& out) const { return Number(0, 1, out); }

    bool Range(double lo, double hi, glm::vec2& out) const {
        const bool pair =
            value_.is_array() && value_.size() == 2 && value_[0].is_number() && value_[1].is_number();
        const double a = pair ? value_[0].get<double>() : std::nan("");
        const double b = pair ? value_[1].get<double>() : std::nan("");
        // Equal ends pass, as in [3, 3]; [2, 1] fails at a <= b, and a value of the wrong shape
        // fails because both ends are NaN.
        if (!(a >= lo && a <= b && b <= hi)) {
            return Fail("[min, max] with " + NumberText(lo) + " <= min <= max <= " + NumberText(hi));
        }
        out = {static_cast<float>(a), static_cast<float>(b)};
        return true;
    }

    bool Count(int& out) const {
        constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int>::max());
        // The parser stores only non-negative whole numbers as unsigned, so -1 and 2.0 are both
        // refused. The limit is compared in 64 bits, before the cast to int could lose anything.
        if (!value_.is_number_unsigned() || value_.get<uint64_t>() > kMax) {
            return Fail("a whole number from 0 to " + std::to_string(kMax));
        }
        out = static_cast<int>(value_.get<uint64_t>());
        return true;
    }

    bool Seed(uint64_t& out) const {
        // A whole number too large for 64 bits is parsed as floating point, so it is refused here
        // too.
        if (!value_.is_number_unsigned()) {
            return Fail("a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()));
        }
        out = value_.get<uint64_t>();
        return true;
    }

    bool Flag(bool& out) const {
        if (!value_.is_boolean()) {
            return Fail("true or false");
        }
        out = value_.get<bool>();
        return true;
    }

    bool Text(std::string& out) const {
        if (!value_.is_string() || value_.get_ref<const std::string&>().empty()) {
            return Fail("a non-empty string");
        }
        out = value_.get<std::string>();
        return true;
    }

    bool Region(std::string& out) const {
        if (!value_.is_string() || !ReadRegion(value_.get<std::string>(), out)) {
            return Fail("two letters (\"US\") or \"\"");
        }
        return true;
    }

    bool Names(std::vector<std::string>& out) const {
        if (!value_.is_array() || value_.empty()) {
            return Fail("a non-empty list of names");
        }
        // Collected in a local list and moved at the end: the file's list replaces the old one
        // instead of extending it, and a bad entry leaves out as it was, with a path such as
        // networks[1] in the message.
        std::vector<std::string> names(value_.size());
        for (size_t i = 0; i < names.size(); ++i) {
            if (!At(i).Text(names[i])) {
                return false;
            }
        }
        out = std::move(names);
        return true;
    }

    bool Sizes(std::vector<glm::ivec2>& out) const {
        if (!value_.is_array() || value_.empty()) {
            return Fail("a non-empty list of [width, height] image sizes");
        }
        std::vector<glm::ivec2> sizes(value_.size());
        for (size_t i = 0; i < sizes.size(); ++i) {
            if (!At(i).Size(sizes[i])) {
                return false;
            }
        }
        out = std::move(sizes);
        return true;
    }

    bool Size(glm::ivec2& out) const {
        auto side = [](const json& v) {
            // The type test stands first because get would cut 2.5 down to 2 and let it through.
            return v.is_number_unsigned() && v.get<uint64_t>() >= 1 && v.get<uint64_t>() <= kMaxImageSide;
        };
        if (!value_.is_array() || value_.size() != 2 || !side(value_[0]) || !side(value_[1])) {
            return Fail("[width, height] in whole pixels from 1 to " + std::to_string(kMaxImageSide));
        }
        out = {value_[0].get<int>(), value_[1].get<int>()};
        return true;
    }

private:
    const json& value_;
    JsonSource source_;
    std::string path_;
    std::string& error_;
};

// Fields absent from the object keep the value already in out. The conditional chain runs only the
// reader whose key matches, and an unmatched key is an error, so a misspelt field cannot pass
// unnoticed.
bool ReadFormat(const Field& field, AdServiceSettings::Format& out) {
    if (!field.value().is_object()) {
        return field.Fail("an object");
    }
    for (const auto& item : field.value().items()) {
        const std::string& key = item.key();
        const Field f = field.At(key);
        const bool ok = key == "fillRate"          ? f.Fraction(out.fillRate)
                        : key == "latency"         ? f.Range(0, kMaxSeconds, out.latency)
                        : key == "failFirstLoads"  ? f.Count(out.failFirstLoads)
                        : key == "displayFailRate" ? f.Fraction(out.displayFailRate)
                        : key == "revenue"         ? f.Range(0, kMaxRevenue, out.revenue)
                        : key == "duration"        ? f.Number(0, kMaxSeconds, out.duration)
                        : key == "collapsibleRate" ? f.Fraction(out.collapsibleRate)
                                                   : f.Unknown(kFormatFields);
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool ReadFormats(const Field& field, AdServiceSettings& out) {
    if (!field.value().is_object()) {
        return field.Fail("an object of formats");
    }
    for (const auto& item : field.value().items()) {
        const Field f = field.At(item.key());
        bool known = false;
        // Walks the enum values from 0 to kAdFormatCount - 1, so the formats must be numbered
        // without gaps. A new format needs a key in AdFormatKey and a place in the message below.
        for (int i = 0; i < kAdFormatCount && !known; ++i) {
            const auto format = static_cast<AdFormat>(i);
            if (item.key() == AdFormatKey(format)) {
                known = true;
                if (!ReadFormat(f, out.format(format))) {
                    return false;
                }
            }
        }
        if (!known) {
            return f.Problem("unknown format (known: banner, mrec, interstitial, rewarded, appOpen, native)");
        }
    }
    return true;
}

bool ReadSection(const Field& field, AdServiceSettings& out) {
    if (!field.value().is_object()) {
        return field.Fail("an object");
    }
    // nlohmann::json iterates over an object in key order, not file order, so of several bad
    // fields the one whose key sorts first is reported.
    for (const auto& item : field.value().items()) {
        const std::string& key = item.key();
        const Field f = field.At(key);
        const bool ok = key == "name"                     ? f.Text(out.name)
                        : key == "seed"                   ? f.Seed(out.seed)
                        : key == "initLatency"            ? f.Number(0, kMaxSeconds, out.initLatency)
                        : key == "countryCode"            ? f.Region(out.countryCode)
                        : key == "consentGiven"           ? f.Flag(out.consentGiven)
                        : key == "consentRequired"        ? f.Flag(out.consentRequired)
                        : key == "density"                ? f.Number(kMinDensity, kMaxDensity, out.density)
                        : key == "nativeRegisterFailRate" ? f.Fraction(out.nativeRegisterFailRate)
                        : key == "networks"               ? f.Names(out.networks)
                        : key == "creatives"              ? f.Names(out.creatives)
                        : key == "nativeImages"           ? f.Sizes(out.nativeImages)
                        : key == "formats"                ? ReadFormats(f, out)
                                                          : f.Unknown(kSectionFields);
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The top level holds "region", "seed" and the sections. The top-level seed is read first so that
// a section's own seed overrides it wherever it stands in the file.
bool ReadFile(const Field& root, const std::string& section, AdServiceSettings& out) {
    if (!root.value().is_object()) {
        return root.Fail("an object of sections");
    }
    std::string sections;
    for (const auto& item : root.value().items()) {
        const std::string& key = item.key();
        const Field f = root.At(key);
        if (key == "region") {
            if (!f.Region(out.deviceRegion)) {
                return false;
            }
        } else if (key == "seed") {
            if (!f.Seed(out.seed)) {
                return false;
            }
        } else if (!item.value().is_object()) {
            return root.Section(key).Fail(
                "a section object (the top level holds \"region\", \"seed\" and sections)");
        } else {
            // Sections that were not asked for are checked only for being objects; their fields
            // are not read. The names are gathered for the message about a missing section.
            sections += (sections.empty() ? "" : ", ") + key;
        }
    }
    // "region" and "seed" may be present at the top level but are not sections, so asking for
    // either is answered as a missing section.
    if (section == "region" || section == "seed" || !root.value().contains(section)) {
        return root.MissingSection(section, sections.empty() ? std::string("none") : sections);
    }
    return ReadSection(root.Section(section), out);
}

std::string ParseReason(const json::exception& e) {
    std::string text = e.what();
    const size_t tag = text.find("] ");
    return tag == std::string::npos ? text : text.substr(tag + 2);
}

} // namespace

bool AdServiceSettings::Load(const std::string& path, const std::string& section, AdServiceSettings& out,
                             std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error =
            JsonSource{path}.Describe("", "cannot open the ad settings file (for section " + section + ")");
        return false;
    }
    json root;
    try {
        root = json::parse(in);
    } catch (const json::exception& e) {
        error = JsonSource{path}.Describe("", "not valid JSON (" + ParseReason(e) + ")");
        return false;
    }
    // Starting from out lets fields absent from the file keep the values the caller passed in.
    AdServiceSettings read = out;
    if (!ReadFile(Field(root, JsonSource{path}, "", error), section, read)) {
        return false;
    }
    // Comes after the read, so a region from the file, or one already in out, wins over the
    // locale, while "region": "" in the file selects the locale. The result can still be empty
    // when no locale names a usable region.
    if (read.deviceRegion.empty()) {
        read.deviceRegion = LocaleRegion();
    }
    out = std::move(read);
    return true;
}

} // namespace engine
