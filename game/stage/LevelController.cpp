#include "game/stage/LevelController.h"

#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/stage/StageController.h"

#include "engine/core/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace game {

std::string LevelController::TemplateOverride;

void LevelController::Reflect(engine::FieldVisitor& v) { v.Field("ListLevelSpecials", ListLevelSpecials); }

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
        if (index >= 0 && index < static_cast<int>(ListLevelSpecials.size()) && ListLevelSpecials[index].Template) {
            LoadedLevel = &ListLevelSpecials[index].Template->root();
        }
    } else {
        std::string path = TemplateOverride.empty() ? levelTemplatePath + levelPrefix + std::to_string(levelIndex)
                                                    : TemplateOverride;
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        if (prefab && prefab->root().GetComponent<SingleLevelController>()) {
            LoadedLevel = &prefab->root();
        }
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
    engine::GameObject* instance = engine::Instantiate(*LoadedLevel, transform());
    instance->transform()->SetLocalPosition(LoadedLevel->transform()->localPosition());
    instance->transform()->SetLocalRotation(LoadedLevel->transform()->localRotation());
    instance->transform()->SetLocalScale(LoadedLevel->transform()->localScale());
    Level = instance->GetComponent<SingleLevelController>();
}

} // namespace game
