// The saved records: any stored text reads into a record or is refused, and what a record writes
// reads back as the same record.
#include "engine/data/JsonRecord.h"

#include "FuzzSupport.h"
#include "game/core/GameData.h"
#include "game/core/GameStats.h"

#include <cstdlib>

namespace {
template <class R> void RoundTrip(const std::string& text) {
    R record;
    std::string error;
    if (!engine::JsonRecord::FromJson(text, record, &error)) {
        return;
    }
    std::string written = engine::JsonRecord::ToJson(record);
    R again;
    if (!engine::JsonRecord::FromJson(written, again, &error) || !error.empty() ||
        engine::JsonRecord::ToJson(again) != written) {
        std::abort(); // a record that does not survive its own stored form would lose progress
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::QuietLog();
    std::string text = FuzzSupport::Text(data, size);
    RoundTrip<game::GameData>(text);
    RoundTrip<game::GameStats>(text);
    return 0;
}
