#pragma once

#include "game/core/Singleton.h"
#include "game/stage/LevelAsset.h"
#include "game/stage/SingleLevelController.h"

#include <string>
#include <vector>

namespace game {

// Picks the level template for a level number, loads it from the resource store or the special
// catalogue and instantiates it under its own object.
class LevelController : public Singleton<LevelController> {
public:
    int CurrentLevel = 0;
    // The template chosen by the last LoadLevel (not instantiated).
    const engine::GameObject* LoadedLevel = nullptr;
    engine::Ref<SingleLevelController> Level;
    int levelIndex = 0;
    std::vector<LevelAsset> ListLevelSpecials;

    // The main level after the first run of consecutive won levels.
    int GetNextLevelInOrder();
    // A strict ordering of level numbers.
    static bool SortLevelsAccending(int x, int y) { return x < y; }
    int GetCurrentLevel();
    int LoadLevel(int level, int levelLimit, bool forcedChange);
    void SetUpLevel();

    // The template number of a level: 1..levelLimit in a cycle (0 leaves the number as it is).
    static int TemplateNumber(int level, int levelLimit);
    // The resource path of a main level's template (the `--template` one when it is given).
    static std::string TemplatePath(int level, int levelLimit);
    // Starts reading the template of main level `level` on a worker thread, seconds before the
    // level starts, so that its start only builds the objects.
    static void PrefetchTemplate(int level, int levelLimit);

    // The static state of a run, as a fresh process starts it.
    struct RunState {
        // A template path under the resources that every main level loads in place of its own (the
        // `--template` option: demo and work-in-progress levels); empty plays the catalogue.
        std::string TemplateOverride;

        bool operator==(const RunState&) const = default;
    };
    static const RunState& runState() { return run_; }
    static void ResetRunState() { run_ = RunState{}; }

private:
    static RunState run_;

public:
    static inline std::string& TemplateOverride = run_.TemplateOverride;

    void Reflect(engine::FieldVisitor& v) override;

private:
    static constexpr const char* levelTemplatePath = "StageLevel/";
    static constexpr const char* levelPrefix = "Level_";
};

inline LevelController::RunState LevelController::run_{};

} // namespace game
