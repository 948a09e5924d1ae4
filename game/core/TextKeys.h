#pragma once

#include <array>

namespace game {

// The string-table keys of the texts the game makes in code (docs/languages.md); the texts of
// scenes and templates name their keys in their data. Placeholders are `{name}`.
struct TextKeys {
    static constexpr const char* kLevelLabel = "ui.level";      // {n}: the level label, "Level 12"
    static constexpr const char* kWinReward = "ui.win.reward";  // {coins}: the win screen's coins
    static constexpr const char* kRateAsk = "dialogs.rate.ask"; // the rating dialog's question
    static constexpr const char* kRateThanks = "dialogs.rate.thanks";
    static constexpr const char* kReviewNote = "dialogs.review.note";
    static constexpr const char* kNoVideo = "ads.no_video";
    static constexpr const char* kUnlockAt = "shop.unlock_at";        // {n}: the level that unlocks an item
    static constexpr const char* kLevelCard = "selection.level_card"; // {n}
    static constexpr const char* kSpecialCard = "selection.special_card";  // {n}
    static constexpr const char* kSpecialUnlockAt = "selection.unlock_at"; // {n}
    static constexpr const char* kBonus = "selection.bonus";               // {x}: the reward's multiple
    static constexpr const char* kBonusPaid = "selection.bonus_paid";      // {coins}
    static constexpr const char* kAdBadge = "ads.badge";
    static constexpr const char* kAdPlay = "ads.play";          // the banner's button
    static constexpr const char* kAdRewardIn = "ads.reward_in"; // {s}: seconds left of a video
    static constexpr const char* kAdCloseIn = "ads.close_in";   // {s}: seconds until it closes
    static constexpr const char* kAdRewardEarned = "ads.reward_earned";
    static constexpr const char* kAdConfirmTitle = "ads.confirm.title"; // closing a video early
    static constexpr const char* kAdConfirmBody = "ads.confirm.body";
    static constexpr const char* kAdConfirmKeep = "ads.confirm.keep";
    static constexpr const char* kAdConfirmClose = "ads.confirm.close";

    static constexpr std::array kAll{
        kLevelLabel,    kWinReward,     kRateAsk,       kRateThanks,      kReviewNote,     kNoVideo,
        kUnlockAt,      kLevelCard,     kSpecialCard,   kSpecialUnlockAt, kBonus,          kBonusPaid,
        kAdBadge,       kAdPlay,        kAdRewardIn,    kAdCloseIn,       kAdRewardEarned, kAdConfirmTitle,
        kAdConfirmBody, kAdConfirmKeep, kAdConfirmClose};
};

} // namespace game
