#pragma once

#include "engine/core/Behaviour.h"

#include "game/core/GameData.h"
#include "game/core/GameStats.h"
#include "game/core/InstanceSlot.h"

#include <functional>
#include <string>

namespace game {

// Owns the saved records: loads them from the preference store on creation, saves on request.
class DataController : public engine::Behaviour {
public:
    static inline InstanceSlot<DataController> Instance;

    GameData Data;
    GameStats Stats;
    int RateCancel = 0;
    std::string LastLogin;

    // What the player is told once, on the screen, about the saved progress.
    enum class Notice { None, Restored, Unreadable, NotSaved };

    void LoadData();
    // Both return false when the store could not write (reported to the log and, once, to the player).
    bool SaveData();
    bool SaveStats();
    // The notice waiting to be shown; the note overlay takes its text once it is up.
    Notice pendingNotice() const { return notice_; }
    // The waiting notice's text, empty when none; the notice is then shown and cleared.
    std::string TakeNoticeText();
    static std::string NoticeText(Notice notice);

    static std::string dataName();
    static std::string statsName();

    // Today's local date as days since 1970-01-01; tests replace it.
    static inline std::function<int()> Today;
    static std::string DateText(int days);
    // -1 when the text is not a date written by DateText.
    static int ParseDate(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

private:
    void Raise(Notice notice);
    bool Saved(bool ok);
    template <class R> bool ReadRecord(const std::string& key, R& record);
    void ApplyDailyOpening();

    Notice notice_ = Notice::None;
    bool toldNotSaved_ = false;
};

} // namespace game
