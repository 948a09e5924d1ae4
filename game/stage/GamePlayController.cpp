/*
 * Takes a level from its opening sequences to its outcome. Update waits for
 * StageController::IsStart and then starts the opening sequences once. A win goes from CheckWin
 * through FinishDraw, which lets it pass once, to RunWinSwitches, which flips the level's object
 * lists, and on to RunEndSequences. Losses and deaths enter RunEndSequences directly, without any
 * switches. The ActionEndBase components found there play the ending; if there are none, or one is
 * hidden, the outcome goes straight to StageController::End.
 */
#include "game/stage/GamePlayController.h"

#include "engine/co/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include "game/haptics/HapticController.h"
#include "game/stage/DrawPhysicsLineBase.h"
#include "game/stage/LinecastCutterBase.h"
#include "game/stage/StageController.h"
#include "game/utility/Utility.h"

#include <algorithm>

namespace game {

using engine::GameObject;
using engine::Ref;

namespace {

// Applies to the two win fade lists; the sprites of listFinal use fadeDuration instead.
constexpr float kWinFadeSeconds = 1.0f;

// Starts from whatever alpha the sprite has at the time and leaves its red, green and blue alone.
void FadeSprite(engine::SpriteRenderer* sprite, float to, float seconds) {
    engine::Tweens::To(
        sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, to,
        seconds);
}

// The alpha of a scene object: its sprite, else its canvas group, else its UI graphic.
void FadeObject(GameObject& obj, float to, float seconds) {
    if (auto* sprite = obj.GetComponent<engine::SpriteRenderer>()) {
        FadeSprite(sprite, to, seconds);
    } else if (auto* group = obj.GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, seconds);
    } else if (auto* graphic = obj.GetComponent<engine::Graphic>()) {
        engine::Tweens::To(
            graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, to,
            seconds);
    } else {
        engine::Log::Error("GamePlayController: '{0}' has no sprite, canvas group or graphic to fade",
                           obj.name());
    }
}

void FadeAll(const std::vector<Ref<GameObject>>& objects, float to) {
    for (GameObject* obj : objects) {
        if (obj) {
            FadeObject(*obj, to, kWinFadeSeconds);
        }
    }
}

// Reports the outcome directly, for the cases in which no end sequence is there to do it.
void EndStage(bool win) {
    if (StageController::Instance) {
        StageController::Instance->End(win);
    } else {
        engine::Log::Error("GamePlayController: no stage controller to end the level ({0})",
                           win ? "win" : "loss");
    }
}

} // namespace

// The strings are the names by which a visitor knows the members, odd spellings such as lineLenght
// included, so changing one changes what the visitor is offered even if the C++ member stays the
// same.
void GamePlayController::Reflect(engine::FieldVisitor& v) {
    v.Field("lineLenght", lineLenght);
    v.Field("eFinish", eFinish);
    v.Field("LineColor", LineColor);
    v.Field("actionEnds", actionEnds);
    v.Field("hint", hint);
    v.Field("hasTutorial", hasTutorial);
    v.Field("hand", hand);
    v.Field("lstEnableWin", lstEnableWin);
    v.Field("lstDisableWin", lstDisableWin);
    v.Field("lstFadeInWin", lstFadeInWin);
    v.Field("lstFadeOutWin", lstFadeOutWin);
    v.Field("lstScaleOneWin", lstScaleOneWin);
    v.Field("lstEnableInLose", lstEnableInLose);
    v.Field("lstDisableInLose", lstDisableInLose);
    v.Field("lsRigid", lsRigid);
    v.Field("lsDisCollision", lsDisCollision);
    v.Field("lstShake", lstShake);
    v.Field("isStart", isStart);
    v.Field("delayTimeFinalList", delayTimeFinalList);
    v.Field("listFinal", listFinal);
    v.Field("fadeDuration", fadeDuration);
    v.Field("playlistManager", playlistManager);
    v.Field("limitTimeCut", limitTimeCut);
    v.Field("timeCut", timeCut);
    v.Field("timeCutToWin", timeCutToWin);
    v.Field("cutWin", cutWin);
    v.Field("lstTypesPlay", lstTypesPlay);
    v.Field("isLevelPlayCuttingStype", isLevelPlayCuttingStype);
    v.Field("shakeDuration", shakeDuration);
    v.Field("shakeStrength", shakeStrength);
    v.Method("Hint", [this](bool bo) { Hint(bo); });
    v.Method("CheckWin", [this] { CheckWin(); });
    v.Method("SetAllDone", [this] { SetAllDone(); });
    v.Method("FinishDraw", [this] { FinishDraw(); });
    v.Method("SetAnimWin", [this] { SetAnimWin(); });
    v.Method("SetAnimLose", [this] { SetAnimLose(); });
    v.Method("DieEnd", [this] { DieEnd(); });
    v.Method("CutFake", [this] { CutFake(); });
    v.Method("SetLineCutterActive", [this](bool isActive) { SetLineCutterActive(isActive); });
}

void GamePlayController::Awake() {
    Instance.Register(this);
    // With a tutorial, the hint and the hand keep the state the scene gave them.
    if (!hasTutorial) {
        Hint(false);
        if (hand) {
            hand->SetActive(false);
        }
    }
    // Overwrites whatever Reflect put into this field. It is null when the scene has no playlist,
    // and the win then plays no track.
    playlistManager = engine::World::Current().FindObjectOfType<MusicPlaylistBase>();
}

void GamePlayController::Start() {
    timeCut = limitTimeCut;
    CollectActionEnds();
    if (auto* line = engine::World::Current().FindObjectOfType<DrawPhysicsLineBase>(true)) {
        line->AddPoints();
    }
    isWin = false;
    if (!isLevelPlayCuttingStype) {
        SetLineCutterActive(false);
    }
}

void GamePlayController::OnDestroy() {
    Instance.Release(this);
}

// Adds the scene's end components to those already listed: with {A} listed and A and B in the
// scene, the list becomes {A, B}. The duplicate check matters because a component listed twice
// would have its sequences started twice.
void GamePlayController::CollectActionEnds() {
    for (ActionEndBase* end : engine::World::Current().FindObjectsOfType<ActionEndBase>()) {
        bool listed = std::any_of(actionEnds.begin(), actionEnds.end(),
                                  [end](const Ref<ActionEndBase>& ref) { return ref.get() == end; });
        if (!listed) {
            actionEnds.emplace_back(end);
        }
    }
}

void GamePlayController::Update() {
    // isStart makes this a one-time step. It is also a reflected field, so a level that sets it to
    // true beforehand skips the opening sequences.
    if (isStart || !StageController::IsStart) {
        return;
    }
    isStart = true;
    for (ActionEndBase* end : actionEnds) {
        // A hidden component is merely skipped here, whereas in RunEndSequences it ends the level.
        if (end && end->gameObject()->activeInHierarchy()) {
            end->StartScene();
        }
    }
}

void GamePlayController::Hint(bool bo) {
    if (hint) {
        hint->SetActive(bo);
    }
}

void GamePlayController::CheckWin() {
    // all_of is true for an empty list, so without this check a level without pieces would be won
    // at the first call.
    if (lstTypesPlay.empty()) {
        return;
    }
    // A destroyed piece can never be completed, so it blocks the win like an undone one.
    bool allDone = std::all_of(lstTypesPlay.begin(), lstTypesPlay.end(),
                               [](const Ref<TypePlayBase>& piece) { return piece && piece->isDone; });
    if (allDone) {
        FinishDraw();
    }
}

// Only marks the pieces; the win itself still needs a call to CheckWin or FinishDraw.
void GamePlayController::SetAllDone() {
    for (TypePlayBase* piece : lstTypesPlay) {
        if (piece) {
            piece->isDone = true;
        }
    }
}

// Does not look at the pieces, so a direct call wins the level whatever their state. Calls after
// the first do nothing.
void GamePlayController::FinishDraw() {
    if (isWin) {
        return;
    }
    // Set before the switches, so a piece that a switch wakes and that checks for a win again
    // finds the level won and the switches do not run twice.
    isWin = true;
    RunWinSwitches();
}

void GamePlayController::RunWinSwitches() {
    HapticController::TriggerHaptic(HapticType::Success);
    Hint(false);
    if (hand) {
        hand->SetActive(false);
    }
    // Off before on: an object in both lists ends up active.
    Utility::SetActiveAll(lstDisableWin, false);
    Utility::SetActiveAll(lstEnableWin, true);
    // Fading changes alpha but activates nothing, so an object that starts hidden must also be in
    // lstEnableWin to be seen fading in.
    FadeAll(lstFadeInWin, 1);
    FadeAll(lstFadeOutWin, 0);
    for (GameObject* obj : lstScaleOneWin) {
        if (obj) {
            obj->transform()->SetLocalScale({1, 1, 1});
        }
    }
    // As dynamic bodies these start to respond to gravity and forces, whatever body type the level
    // gave them before.
    for (engine::Rigidbody2D* body : lsRigid) {
        if (body) {
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        }
    }
    for (GameObject* obj : lstShake) {
        Shake(obj);
    }
    for (engine::Collider2D* collider : lsDisCollision) {
        if (collider) {
            collider->SetEnabled(false);
        }
    }
    // The finish effect is optional; one that was set but has gone is a level fault.
    if (eFinish) {
        eFinish->Play();
    } else if (eFinish.expired()) {
        engine::Log::Error("GamePlayController on '{0}': field 'eFinish' is not set", gameObject()->name());
    }
    // If no sequence can play, this ends the stage right here, before the final list and the win
    // track below are started.
    SetAnimWin();
    // Runs alongside the win sequences and does not wait for them.
    if (!listFinal.empty()) {
        StartCoroutine(CoFinalList());
    }
    if (playlistManager) {
        playlistManager->PlayWinTrack();
    }
}

// Called on its own, this plays the win sequences without the switches of RunWinSwitches and
// without setting isWin.
void GamePlayController::SetAnimWin() {
    RunEndSequences(Outcome::Win);
}
void GamePlayController::SetAnimLose() {
    RunEndSequences(Outcome::Lose);
}
void GamePlayController::DieEnd() {
    RunEndSequences(Outcome::Die);
}

// Starts the sequences that match the outcome. A death picks its own sequence but counts as a loss
// wherever the stage is ended from here, since win is true for Outcome::Win alone.
void GamePlayController::RunEndSequences(Outcome outcome) {
    bool win = outcome == Outcome::Win;
    if (actionEnds.empty()) {
        EndStage(win);
        return;
    }
    // Copied: a sequence that ends the stage may run level code that changes the list.
    std::vector<Ref<ActionEndBase>> ends = actionEnds;
    // Each reference is turned into a pointer only when the loop reaches it, so a component
    // destroyed by an earlier sequence arrives as null. With A visible, B hidden and C visible, A
    // starts, B ends the level and C is never reached.
    for (ActionEndBase* end : ends) {
        // A hidden (or removed) character cannot play its sequence: the level ends at once.
        if (!end || !end->gameObject()->activeInHierarchy()) {
            EndStage(win);
            return;
        }
        switch (outcome) {
        case Outcome::Win:
            end->Win();
            break;
        case Outcome::Lose:
            end->Lose();
            break;
        case Outcome::Die:
            end->Die();
            break;
        }
    }
}

// Swaps the win objects for the final ones after a delay. With a delay of 2 and a fade of 0.5, the
// swap comes at 2 s and the sprites are opaque at 2.5 s.
engine::Co GamePlayController::CoFinalList() {
    co_await engine::Wait(delayTimeFinalList);
    // Done before the loop, so an object in both lists is switched on again and stays visible.
    Utility::SetActiveAll(lstEnableWin, false);
    for (GameObject* obj : listFinal) {
        if (!obj) {
            continue;
        }
        obj->SetActive(true);
        auto* sprite = obj->GetComponent<engine::SpriteRenderer>();
        if (fadeDuration > 0 && sprite) {
            // The fade starts from transparent white, so any tint the sprite had is replaced. With
            // a fadeDuration of 0 this is skipped and the sprite keeps its own colour and alpha.
            sprite->color = engine::Color{1, 1, 1, 0};
            FadeSprite(sprite, 1, fadeDuration);
        }
    }
    co_await engine::Wait(fadeDuration);
}

// Swaps the level's objects to their lost look without reporting a loss. On comes before off here,
// the reverse of the win switches, so an object in both lists ends up hidden.
void GamePlayController::CutFake() {
    Utility::SetActiveAll(lstEnableInLose, true);
    Utility::SetActiveAll(lstDisableInLose, false);
}

void GamePlayController::SetLineCutterActive(bool isActive) {
    // The argument true widens the search to inactive objects; a cutter that Start has switched
    // off could not be found again otherwise.
    if (LinecastCutterBase* cutter = engine::World::Current().FindObjectOfType<LinecastCutterBase>(true)) {
        cutter->gameObject()->SetActive(isActive);
    } else if (isActive) {
        // Switching off a cutter that is not there is what every level without cutting does.
        engine::Log::Error("GamePlayController on '{0}': no sprite cutter in the scene to switch on",
                           gameObject()->name());
    }
}

void GamePlayController::Shake(GameObject* obj) {
    if (!obj) {
        return;
    }
    engine::Tweens::Kill(obj);
    // Drawn anew for each object: a shakeStrength of 0.2 gives an offset between -0.2 and 0.2, so
    // both the side and the width of the swing differ from object to object.
    float r = engine::Random::Range(-shakeStrength, shakeStrength);
    engine::Transform* t = obj->transform();
    // The swing is around the object's own place, so it ends where it started.
    glm::vec3 start = t->position();
    engine::Tweens::Move(t, start + glm::vec3(r, 0, 0), shakeDuration).SetEase(engine::Ease::Shake);
}

} // namespace game
