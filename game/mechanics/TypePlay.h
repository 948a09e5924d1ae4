#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Text.h"

#include "game/characters/BoneAnimController.h"
#include "game/mechanics/TypesPlay.h"
#include "game/mechanics/ZoomToScale.h"
#include "game/stage/TypePlayBase.h"

#include <string>
#include <vector>

namespace game {

// An interaction piece of a level: completed by taps, by a dragged object touching it, by a cut,
// or by being scaled past a limit; on completion it switches objects and colliders and tells the
// gameplay controller to check for the win.
class TypePlay : public TypePlayBase {
public:
    TypesPlay typesPlay = TypesPlay::Tap;
    int timeTapLimit = 1;
    std::string nameTagCollision;
    std::string nameCollision;
    int countTap = 0;
    float limitScale = 1;
    engine::Ref<ZoomToScale> zoomToScale;
    bool setAllFinish = false;
    std::vector<engine::Ref<engine::GameObject>> lstEnable;
    std::vector<engine::Ref<engine::GameObject>> lstDisable;
    std::vector<engine::Ref<engine::Collider2D>> ColliderEnable;
    engine::Ref<BoneAnimController> boneAnim;
    std::string actionAnim;
    std::string completeAnim;
    engine::Ref<engine::Text> text;
    bool isFade = false;

    // Marks the piece done and runs the completion step, without checking for the win.
    void SetDone();
    // The completion animation: `actionAnim` once on `boneAnim`, then `completeAnim` looping.
    void PlayAnim();

    // Play is live: started, not over, not yet won.
    static bool IsLive();
    // The level's clocks run: play is live and no full-screen ad covers the level (an ad captures
    // the pointer). Time the player cannot see the level does not count.
    static bool ClockRuns();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void Complete();
    void Flash();
};

} // namespace game
