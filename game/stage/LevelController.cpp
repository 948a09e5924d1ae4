#include "game/stage/LevelController.h"

#include "engine/core/Heap.h"
#include "engine/core/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Sprite.h"

#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/stage/StageController.h"

#include <algorithm>

namespace game {

void LevelController::Reflect(engine::FieldVisitor& v) {
    v.Field("ListLevelSpecials", ListLevelSpecials);
}

int LevelController::GetNextLevelInOrder() {
    if (GlobalController::Instance && GlobalController::Instance->ForTesting) {
        return GlobalController::CurrentLevelIndex + 1;
    }
    if (!DataController::Instance) {
        return 1;
    }
    std::vector<int>& levels = DataController::Instance->Data.Levels;
    std::sort(levels.begin(), levels.end(), SortLevelsAccending);
    int next = 1;
    for (int won : levels) {
        next = won + 1;
        if (std::find(levels.begin(), levels.end(), next) == levels.end()) {
            break;
        }
    }
    return next;
}

int LevelController::TemplateNumber(int level, int levelLimit) {
    if (levelLimit == 0) {
        return level;
    }
    int n = level % levelLimit;
    return n == 0 ? levelLimit : n;
}

std::string LevelController::TemplatePath(int level, int levelLimit) {
    if (!TemplateOverride.empty()) {
        return TemplateOverride;
    }
    return std::string(levelTemplatePath) + levelPrefix + std::to_string(TemplateNumber(level, levelLimit));
}

void LevelController::PrefetchTemplate(int level, int levelLimit) {
    if (level > 0) {
        engine::SceneLoader::Prefetch("resources/" + TemplatePath(level, levelLimit));
    }
}

int LevelController::GetCurrentLevel() {
    int limit = StageController::Instance ? StageController::Instance->LevelLimit : 0;
    levelIndex = TemplateNumber(GlobalController::CurrentLevelIndex, limit);
    return levelIndex;
}

int LevelController::LoadLevel(int level, int levelLimit, bool forcedChange) {
    Level = gameObject()->GetComponentInChildren<SingleLevelController>();
    if (Level && forcedChange) {
        engine::Object::Destroy(Level->gameObject());
    }
    levelIndex = TemplateNumber(level, levelLimit);
    LoadedLevel = nullptr;
    if (GlobalController::CurrentLevelType == LevelType::Special) {
        int index = GlobalController::CurrentLevelSpecialIndex;
        // An index outside the catalogue loads nothing rather than reading past it.
        if (index >= 0 && index < static_cast<int>(ListLevelSpecials.size()) &&
            ListLevelSpecials[index].Template) {
            LoadedLevel = &ListLevelSpecials[index].Template->root();
        }
    } else {
        auto prefab = engine::Resources::Load<engine::Prefab>(TemplatePath(level, levelLimit));
        if (prefab && prefab->root().GetComponent<SingleLevelController>()) {
            LoadedLevel = &prefab->root();
        }
        // The level a win leads to is most often the next one.
        PrefetchTemplate(level + 1, levelLimit);
    }
    CurrentLevel = level;
    return level;
}

void LevelController::SetUpLevel() {
    if (!LoadedLevel || Level) {
        return;
    }
    // Only the last level's art and what every level shows stay on the renderer: the textures of
    // the levels before it would otherwise add up, one level after another.
    engine::Sprite::ReleaseIdleTextures();
    // What the level before freed would otherwise stay resident as free space in the heap, and
    // with it the most that any level so far needed.
    engine::Heap::GiveBackFreePages();
    engine::GameObject* instance = engine::Instantiate(*LoadedLevel, transform());
    instance->transform()->SetLocalPosition(LoadedLevel->transform()->localPosition());
    instance->transform()->SetLocalRotation(LoadedLevel->transform()->localRotation());
    instance->transform()->SetLocalScale(LoadedLevel->transform()->localScale());
    Level = instance->GetComponent<SingleLevelController>();
}

} // namespace game
