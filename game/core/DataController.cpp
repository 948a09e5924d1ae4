/*
 * Moves progress, statistics and settings between the preference store and memory. Awake registers
 * the instance and runs LoadData, which reads the records or starts new ones, corrects ranges and
 * list lengths, passes unlock progress to the item catalogue, sets the GlobalController flags and
 * ends with the daily check. SaveData and SaveStats each write one record as JSON. Trouble on
 * either path becomes a single waiting notice, ranked by Raise and handed out once by
 * TakeNoticeText. The catalogue has to be registered before LoadData runs, since its sprite lists
 * set the lengths of the progress lists.
 */
#include "game/core/DataController.h"

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/PlayerPrefs.h"

#include "game/core/AssetController.h"
#include "game/core/Constants.h"
#include "game/core/GlobalController.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

namespace game {

using engine::PlayerPrefs;

namespace {
// Counts the local calendar date as if it were a UTC day, so the number steps at local midnight.
// The tm fields count years from 1900 and months from 0, hence the offsets. 2 January 1970 gives
// 1.
int LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::chrono::year_month_day ymd{std::chrono::year{local.tm_year + 1900},
                                    std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                    std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return static_cast<int>(std::chrono::sys_days{ymd}.time_since_epoch().count());
}

bool Flag(const char* key, int fallback) {
    // Only a stored 1 means true; any other number reads as false.
    return PlayerPrefs::GetInt(key, fallback) == 1;
}
} // namespace

std::string DataController::dataName() {
    return std::string(Constants::PackageName) + ".gamedata";
}
std::string DataController::statsName() {
    return std::string(Constants::PackageName) + ".gamestats";
}

std::string DataController::DateText(int days) {
    std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

int DataController::ParseDate(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    // The extra %c catches trailing text: 2021-04-21 fills three fields and passes, 2021-04-21x
    // fills four and is refused. Leading zeros are not required.
    if (std::sscanf(text.c_str(), "%d-%u-%u%c", &y, &m, &d, &tail) != 3) {
        return -1;
    }
    std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    // A text such as 2021-02-30 scans well but names no real day.
    if (!ymd.ok()) {
        return -1;
    }
    return static_cast<int>(std::chrono::sys_days{ymd}.time_since_epoch().count());
}

void DataController::Awake() {
    // Registered before loading, because LoadData sends progress through the catalogue, whose
    // update methods look this object up in Instance and do nothing while it is empty.
    Instance.Register(this);
    LoadData();
}

void DataController::OnDestroy() {
    Instance.Release(this);
}

// Returns true when `record` was replaced. An empty text returns false without a notice. A damaged
// text is backed up and reported; if it is still an object, what was parsed is used, otherwise
// false lets the caller start afresh. Parsing goes into a separate value, so a failed read leaves
// `record` as it was.
template <class R> bool DataController::ReadRecord(const std::string& key, R& record) {
    std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) {
        return false;
    }
    std::string error;
    R parsed;
    bool isObject = engine::JsonRecord::FromJson(text, parsed, &error);
    if (!error.empty()) {
        // Keep the text as it was stored, so a later version (or a person) can still recover it.
        std::filesystem::path kept = PlayerPrefs::KeepBackup(key + ".unreadable", text);
        engine::Log::Error(
            "Saved record {0} could not be read{1} ({2}); {3}", key, isObject ? " in full" : "", error,
            kept.empty() ? std::string("no backup could be kept") : "kept in " + kept.string());
        Raise(Notice::Unreadable);
    }
    if (!isObject) {
        return false;
    }
    record = std::move(parsed);
    return true;
}

void DataController::Raise(Notice notice) {
    // A loss outweighs a repair, and both outweigh a failed save, which the next save may mend.
    if (notice_ == Notice::None || notice_ == Notice::NotSaved || notice == Notice::Unreadable) {
        notice_ = notice;
    }
}

std::string DataController::NoticeText(Notice notice) {
    switch (notice) {
    case Notice::Restored:
        return "Saved progress was damaged; what could be read was restored.";
    case Notice::Unreadable:
        return "Some saved progress could not be read. A copy was kept.";
    case Notice::NotSaved:
        return "Progress could not be saved. The game will try again.";
    case Notice::None:
        break;
    }
    return {};
}

std::string DataController::TakeNoticeText() {
    return NoticeText(std::exchange(notice_, Notice::None));
}

void DataController::LoadData() {
    // Damage found on opening the store is raised first; a record that fails further down can
    // still turn Restored into Unreadable.
    switch (PlayerPrefs::LastOpenDamage()) {
    case PlayerPrefs::Damage::Restored:
        Raise(Notice::Restored);
        break;
    case PlayerPrefs::Damage::Unreadable:
        Raise(Notice::Unreadable);
        break;
    case PlayerPrefs::Damage::None:
        break;
    }
    AssetController* catalogue = AssetController::Instance;
    int skins = catalogue ? static_cast<int>(catalogue->ListSkinSprites.size()) : 0;
    int weapons = catalogue ? static_cast<int>(catalogue->ListHeadsetSprites.size()) : 0;

    // A missing marker means the first launch of this build: stored progress is ignored.
    bool firstOfBuild = PlayerPrefs::GetInt("Data163920210421", 1) == 1;
    PlayerPrefs::SetInt("Data163920210421", 0);
    // On the first launch of a build the test stops before ReadRecord, so the stored progress is
    // neither parsed nor reported.
    if (firstOfBuild || !ReadRecord(dataName(), Data)) {
        Data = GameData::Fresh(skins, weapons);
    }
    // Has to come before the list is rebuilt, since the loop adds one entry per level up to this
    // number.
    if (Data.LevelIndex > Constants::MaxLevel) {
        engine::Log::Error("Saved record {0}: field 'LevelIndex': {1} is beyond the last level {2}; clamped",
                           dataName(), Data.LevelIndex, Constants::MaxLevel);
        Data.LevelIndex = Constants::MaxLevel;
    }
    // A LevelIndex of 4 with an empty list gives 1, 2, 3; level 4 itself is left out.
    if (Data.Levels.empty()) {
        for (int level = 1; level < Data.LevelIndex; ++level) {
            Data.Levels.push_back(level);
        }
    }
    // Only lengthens a list. Entries beyond the catalogue's count stay, so progress survives a
    // load with a shorter catalogue or none.
    auto pad = [](std::vector<int>& list, int count) {
        if (static_cast<int>(list.size()) < count) {
            list.resize(static_cast<size_t>(count), 0);
        }
    };
    pad(Data.SkinUnlockProgress, skins);
    pad(Data.WeaponUnlockProgress, weapons);
    if (catalogue) {
        // Copies the saved progress into the catalogue's items with saving off.
        for (size_t id = 0; id < Data.SkinUnlockProgress.size(); ++id) {
            catalogue->UpdateSkinItemUC(static_cast<int>(id), Data.SkinUnlockProgress[id], false);
        }
        for (size_t id = 0; id < Data.WeaponUnlockProgress.size(); ++id) {
            catalogue->UpdateWeaponItemUC(static_cast<int>(id), Data.WeaponUnlockProgress[id], false);
        }
    }
    // The statistics do not depend on the build marker: they are read on every load and start from
    // their defaults only when the record is missing or unusable.
    if (!ReadRecord(statsName(), Stats)) {
        Stats = GameStats{};
    }

    RateCancel = PlayerPrefs::GetInt("CancelRateUs", 0);
    GlobalController::IsRated = Flag("RateUs", 0);
    GlobalController::IsTutDone = Flag("TutDone", 0);
    GlobalController::IsHapticOn = Flag("IsHapticOn", 1);
    GlobalController::IsSoundOn = Flag("IsSoundOn", 1);
    GlobalController::IsMusicOn = Flag("IsMusicOn", 1);
    GlobalController::IsBgmOn = Flag("IsBgmOn", 1);
    GlobalController::LoginDay = PlayerPrefs::GetInt("LoginDay", -1);
    ApplyDailyOpening();
}

void DataController::ApplyDailyOpening() {
    int today = Today ? Today() : LocalToday();
    // Keeps the date of the earlier opening in memory, while the store receives today's date
    // below.
    LastLogin = PlayerPrefs::GetString("LastLogin", "");
    if (LastLogin.empty()) {
        PlayerPrefs::SetString("LastLogin", DateText(today));
        return;
    }
    int stored = ParseDate(LastLogin);
    // An unreadable date counts as long ago; a date in the future counts as today.
    int days = stored < 0 ? 1 : today - stored;
    // A date stored yesterday gives 1 and starts a new day. The same day gives 0 and a clock set
    // back gives a negative number; both leave the login counter and the stored date alone.
    if (days < 1) {
        GlobalController::IsDailyShown = true;
        return;
    }
    GlobalController::IsDailyShown = false;
    // Cycles through 0 to 6: the default of -1 makes the first counted day 0, and 6 wraps back to
    // 0. The step is one, however many days have passed.
    PlayerPrefs::SetInt("LoginDay", (PlayerPrefs::GetInt("LoginDay", -1) + 1) % 7);
    PlayerPrefs::SetString("LastLogin", DateText(today));
}

// The flag comes last in the test, so it is set only when a failure is really reported. The result
// is passed on unchanged.
bool DataController::Saved(bool ok) {
    // A store in memory only (no file could be opened) was reported at start; saves there fail
    // by design. A real failure is told once: the changes stay pending for the next save.
    if (!ok && PlayerPrefs::IsOpen() && !std::exchange(toldNotSaved_, true)) {
        Raise(Notice::NotSaved);
    }
    return ok;
}

bool DataController::SaveData() {
    // The record goes into the store in memory first; Save then writes the store out.
    PlayerPrefs::SetString(dataName(), engine::JsonRecord::ToJson(Data));
    return Saved(PlayerPrefs::Save());
}

bool DataController::SaveStats() {
    PlayerPrefs::SetString(statsName(), engine::JsonRecord::ToJson(Stats));
    return Saved(PlayerPrefs::Save());
}

} // namespace game
