/*
 * Turns a pointer swipe into a cut. Update records the world position at press and, on release,
 * hands the segment to LinecastCut, which picks one object, judges its tag against the counters in
 * GamePlayController, makes its body dynamic and asks SpriteCutter for two pieces. The pieces then
 * go through SendApart, which pushes them and schedules their fade. Judging comes before cutting,
 * so the counters change even when no pieces result. LinecastCut_KeepStable shares the object
 * search but throws the object up whole.
 */
#include "game/cutting/LinecastCutterBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

#include "game/cutting/SpriteCutter.h"
#include "game/mechanics/TypePlay.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/StageController.h"

#include <glm/geometric.hpp>

#include <exception>

namespace game {

namespace {

constexpr const char* kWin = "Win";
constexpr const char* kLose = "Lose";
constexpr const char* kCut = "Cut";
constexpr const char* kWrong = "Wrong";

void MakeDynamic(engine::GameObject& object) {
    if (auto* body = object.GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
}

void Push(engine::GameObject& piece, float torque) {
    if (auto* body = piece.GetComponent<engine::Rigidbody2D>()) {
        body->AddForce({0, -0.1f}, engine::ForceMode2D::Impulse);
        body->AddTorque(torque, engine::ForceMode2D::Impulse);
    }
}

void HideFirstChild(engine::GameObject& piece) {
    if (piece.transform()->childCount() > 0) {
        piece.transform()->GetChild(0)->gameObject()->SetActive(false);
    }
}

} // namespace

void LinecastCutterBehaviour::Reflect(engine::FieldVisitor& v) {
    v.Field("layerMask", layerMask);
    v.Field("cam", cam);
}

void LinecastCutterBehaviour::Awake() {
    instance.Register(this);
}

void LinecastCutterBehaviour::OnDestroy() {
    instance.Release(this);
}

glm::vec2 LinecastCutterBehaviour::PointerWorld() const {
    // An assigned camera wins over the main one; with neither, the screen position is returned
    // unconverted.
    const engine::Camera* camera = cam ? cam.get() : engine::Camera::main();
    glm::vec2 screen = engine::Input::mousePosition();
    return camera ? glm::vec2(camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f})) : screen;
}

void LinecastCutterBehaviour::Update() {
    if (!GamePlayController::Instance) {
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        mouseStart = PointerWorld();
    }
    glm::vec2 p = PointerWorld();
    // Without a stage controller the stage counts as not over.
    bool over = StageController::Instance && StageController::Instance->IsOver;
    // A swipe from (0,0) to (0.3,0.4) has length 0.5 and cuts; one to (0.03,0.04) has length 0.05
    // and is ignored as a tap.
    if (engine::Input::GetMouseButtonUp(0) && glm::distance(mouseStart, p) > kMinSwipeLength && !over) {
        LinecastCut(mouseStart, p, layerMask);
    }
}

bool LinecastCutterBehaviour::HitCounts(const engine::RaycastHit2D& hit) {
    if (!hit.collider) {
        return false;
    }
    const engine::GameObject* object = hit.collider->gameObject();
    return object->GetComponent<engine::SpriteRenderer>() || object->GetComponent<engine::MeshRenderer>();
}

engine::GameObject* LinecastCutterBehaviour::FirstCounted(glm::vec2 lineStart, glm::vec2 lineEnd,
                                                          int mask) const {
    // Hits are tried in the order LinecastAll returns them; those without a sprite or mesh
    // renderer are passed over and do not block the ones behind.
    for (const engine::RaycastHit2D& hit : engine::Physics2D::LinecastAll(lineStart, lineEnd, mask)) {
        if (HitCounts(hit)) {
            return hit.collider->gameObject();
        }
    }
    return nullptr;
}

void LinecastCutterBehaviour::Judge(engine::GameObject& object) {
    GamePlayController* play = GamePlayController::Instance;
    if (!play) {
        return;
    }
    // Retagging makes the object match the "Cut" test below in the same call: with timeCut at 3, a
    // wrong object leaves 2 and also triggers CutFake. A later hit on it calls CutFake again but
    // costs no further cut.
    if (object.CompareTag(kWrong)) {
        play->timeCut -= 1;
        object.SetTag(kCut);
    } else if (object.CompareTag(kLose)) {
        // With no cuts left, the timeCut test below stops "Win" objects from scoring.
        play->timeCut = 0;
    }
    if (object.CompareTag(kCut)) {
        play->CutFake();
    }
    if (object.CompareTag(kWin) && play->timeCut > 0) {
        play->cutWin += 1;
        // A timeCutToWin of 0 checks for the win on every scoring cut. With 3, only the cut that
        // brings cutWin to exactly 3 does.
        if (play->timeCutToWin == 0 || play->timeCutToWin == play->cutWin) {
            if (auto* piece = object.GetComponent<TypePlay>()) {
                piece->SetDone();
            }
            play->CheckWin();
        }
    }
}

void LinecastCutterBehaviour::LinecastCut(glm::vec2 lineStart, glm::vec2 lineEnd, int mask) {
    engine::GameObject* object = FirstCounted(lineStart, lineEnd, mask);
    if (!object) {
        return;
    }
    Judge(*object);
    // This must precede the cut, because SpriteCutter clones the object for the second piece; it
    // also lets the object fall when no pieces come back.
    MakeDynamic(*object);
    std::optional<SpriteCutter::Output> pieces;
    try {
        pieces = SpriteCutter::Cut({object, lineStart, lineEnd, false});
    } catch (const std::exception& error) {
        // The cut is abandoned before anything changed: the object falls whole.
        engine::Log::Error("{0}", error.what());
        return;
    }
    if (pieces) {
        SendApart(*pieces->firstSideGameObject, *pieces->secondSideGameObject);
    }
}

void LinecastCutterBehaviour::SendApart(engine::GameObject& first, engine::GameObject& second) {
    // Opposite torques make the two halves spin away from each other.
    Push(first, 1);
    Push(second, -1);
    HideFirstChild(first);
    HideFirstChild(second);
    glm::vec3 local = second.transform()->localPosition();
    // Lifts the upper piece by 0.5 to 1 local units; a draw of 7 gives 0.7.
    local.y += engine::Random::Range(5.0f, 10.0f) / 10.0f;
    second.transform()->SetLocalPosition(local);
    FadeOutLater(first);
    FadeOutLater(second);
}

void LinecastCutterBehaviour::FadeOutLater(engine::GameObject& piece) {
    // The delayed call holds a reference, not a bare pointer, because the piece may be destroyed
    // during the delay; each callback checks it again.
    engine::Ref<engine::GameObject> ref(&piece);
    engine::Tweens::DelayedCall(kFadeDelaySeconds, [ref] {
        engine::GameObject* o = ref.get();
        if (!o) {
            return;
        }
        // The frame time is read when the fade starts, not when it is scheduled: at 1/60 s per
        // frame the fade lasts about 0.17 s.
        float seconds = kFadeFrames * engine::Time::deltaTime();
        auto hide = [ref] {
            if (engine::GameObject* g = ref.get())
                g->SetActive(false);
        };
        // Pieces from SpriteCutter draw through a mesh renderer, so their alpha is in the
        // material. Each piece has its own material, so fading one leaves the other's alpha alone.
        if (auto* mesh = o->GetComponent<engine::MeshRenderer>()) {
            engine::Tweens::To(
                mesh, [mesh] { return mesh->material()->color().a; },
                [mesh](float a) {
                    engine::Color c = mesh->material()->color();
                    c.a = a;
                    mesh->material()->SetColor(c);
                },
                0.0f, seconds)
                .OnComplete(hide);
        } else if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) {
            engine::Tweens::To(
                sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; },
                0.0f, seconds)
                .OnComplete(hide);
        } else {
            // Nothing to fade, so the piece is switched off at once.
            hide();
        }
    }).SetTarget(&piece);
}

void LinecastCutterBehaviour::LinecastCut_KeepStable(glm::vec2 lineStart, glm::vec2 lineEnd, int mask) {
    engine::GameObject* object = FirstCounted(lineStart, lineEnd, mask);
    if (!object) {
        return;
    }
    // Unlike Judge, this neither calls CutFake nor looks at the other tags; the new tag keeps a
    // second hit from costing another cut.
    if (object->CompareTag(kWrong) && GamePlayController::Instance) {
        GamePlayController::Instance->timeCut -= 1;
        object->SetTag(kCut);
    }
    MakeDynamic(*object);
    if (auto* body = object->GetComponent<engine::Rigidbody2D>()) {
        body->AddForce({0, 4}, engine::ForceMode2D::Impulse);
    }
}

} // namespace game
