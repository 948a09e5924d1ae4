#pragma once

#include "game/core/GameData.h"
#include "game/core/GameStats.h"

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace game {

// Owns the saved records: loads them from the preference store on creation, saves on request.
class DataController : public engine::Behaviour {
public:
    static inline DataController* Instance = nullptr;

    GameData Data;
    GameStats Stats;
    int RateCancel = 0;
    std::string LastLogin;

    void LoadData();
    void SaveData();
    void SaveStats();

    static std::string dataName();
    static std::string statsName();
    // The key an unreadable stored record is kept under before a fresh one replaces it.
    static std::string backupName(const std::string& key) { return key + ".unreadable"; }

    // Today's local date as days since 1970-01-01; tests replace it.
    static inline std::function<int()> Today;
    static std::string DateText(int days);
    // -1 when the text is not a date written by DateText.
    static int ParseDate(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

private:
    template <class R> bool ReadRecord(const std::string& key, R& record);
    void ApplyDailyOpening();
};

} // namespace game
