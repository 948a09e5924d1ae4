/*
 * Slides a question panel between two heights and reveals the points of the page it shows. Update
 * starts the opening slide once the stage has started; later rounds come through ShowDown and
 * ShowUp. Both go through Move, which chains a tween, a settle wait and a callback, and countShow
 * picks the page for ShowUp and ShowPoint alike.
 */
#include "game/quiz/VideoLevelController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include "game/drawing/BrushLine.h"
#include "game/stage/StageController.h"

#include <memory>

namespace game {

namespace {

// Runs `action` later if the controller still exists (the level may be gone by then). Shared, so
// the tweens' small inline callbacks can carry it.
engine::InplaceFunction<void()> Guarded(engine::Ref<VideoLevelController> owner,
                                        std::function<void()> action) {
    auto shared = std::make_shared<std::function<void()>>(std::move(action));
    return [owner, shared] {
        // An empty function is skipped when its time comes, so a caller may pass a null action.
        if (owner && *shared) {
            (*shared)();
        }
    };
}

} // namespace

void VideoLevelController::Reflect(engine::FieldVisitor& v) {
    v.Field("popup", popup);
    v.Field("listPopup", listPopup);
    v.Field("speed", speed);
    v.Field("isFirstStart", isFirstStart);
    v.Field("countShow", countShow);
    v.Method("ShowUp", [this] { ShowUp(); });
    v.Method("ShowPopup", [this](int n) { ShowPopup(n); });
    v.Method("ShowPoint", [this] { ShowPoint(); });
}

void VideoLevelController::Update() {
    if (isFirstStart || !StageController::IsStart) {
        return;
    }
    // Set before the delay rather than after the slide, so the following frames do not schedule a
    // second opening.
    isFirstStart = true;
    engine::Ref<VideoLevelController> self(this);
    // With the default speed the points appear 1 + 0.8 + 1 = 2.8 s after this frame. ShowPopup is
    // not called on this path, so the opening shows whichever page is already active.
    engine::Tweens::DelayedCall(
        kSettleSeconds, Guarded(self, [self] { self->Move(kShownY, [self] { self->ShowPoint(); }); }));
}

void VideoLevelController::Move(float pos, std::function<void()> action) {
    // Without a panel the action is dropped, not run at once, so a chain that waits on it stops
    // here.
    if (!popup) {
        engine::Log::Error("VideoLevelController on '{0}': no panel to slide (field 'popup')",
                           gameObject()->name());
        return;
    }
    engine::Ref<VideoLevelController> self(this);
    auto settle = std::make_shared<std::function<void()>>(std::move(action));
    engine::Tweens::LocalMoveY(popup->transform(), pos, speed).OnComplete([self, settle] {
        if (self) {
            engine::Tweens::DelayedCall(kSettleSeconds, Guarded(self, *settle));
        }
    });
}

void VideoLevelController::ShowUp() {
    engine::Ref<VideoLevelController> self(this);
    Move(kShownY, [self] { self->ShowPoint(); });
    // The page is switched in the same call that starts the slide, so it is in place while the
    // panel rises.
    ShowPopup(countShow);
}

void VideoLevelController::ShowDown(std::function<void()> action) {
    Move(kHiddenY, std::move(action));
}

void VideoLevelController::ShowPopup(int n) {
    if (n < 0 || n >= static_cast<int>(listPopup.size())) {
        engine::Log::Error("VideoLevelController on '{0}': no page {1} (field 'listPopup' has {2})",
                           gameObject()->name(), n, static_cast<int>(listPopup.size()));
        return;
    }
    for (int i = 0; i < static_cast<int>(listPopup.size()); ++i) {
        if (engine::GameObject* page = listPopup[static_cast<size_t>(i)]) {
            page->SetActive(i == n);
        }
    }
}

// Reads countShow when the settle wait ends, not when the slide began, so a change in between
// decides whose points appear.
void VideoLevelController::ShowPoint() {
    if (countShow < 0 || countShow >= static_cast<int>(listPopup.size()) ||
        !listPopup[static_cast<size_t>(countShow)]) {
        return; // every question answered: no page left to reveal
    }
    engine::Transform* page = listPopup[static_cast<size_t>(countShow)]->transform();
    for (int i = 0; i < page->childCount(); ++i) {
        engine::Transform* group = page->GetChild(i);
        for (int j = 0; j < group->childCount(); ++j) {
            engine::Transform* point = group->GetChild(j);
            if (point->gameObject()->GetComponent<BrushLine>()) {
                point->SetLocalScale({1, 1, 1});
            }
        }
    }
}

} // namespace game
