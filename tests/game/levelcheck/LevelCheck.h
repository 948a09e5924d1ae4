#pragma once

#include "engine/data/StringTable.h"

#include <glm/vec2.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine {
class FontChain;
class GameObject;
} // namespace engine

namespace game::test {

// Reads a level template the way the game loads it and lists what a player would trip over:
// the loader's errors (references that do not resolve, unknown fields), a tutorial hand that
// cannot move, a touch target under the top bar, in the bottom band of the in-game buttons or
// outside the design area, a text without a string-table key or whose key a language's table lacks,
// and a text that does not fit its box in one of the languages. Each finding is one line naming
// the template, the object and the field. The rules are written down in docs/levels.md.
class LevelCheck {
public:
    // The design screen and its bands, design pixels (y down from the top, as on a screenshot).
    static constexpr glm::vec2 kDesignSize{1080, 1920};
    static constexpr float kTopBar = 220;
    static constexpr float kBottomBand = 260;

    // The string tables texts are looked up and measured in, by language ("en" is the text a
    // missing entry shows).
    using Tables = std::map<std::string, engine::StringTable::Entries>;

    // `cutLayers` is the sprite cutter's layer mask: colliders on those layers are cut targets.
    // Without tables, texts are measured as the data writes them.
    LevelCheck(int cutLayers, engine::FontChain& fonts, Tables tables = {});

    // Loads `path` (under assets/resources, without ".json") through the resource store, as the
    // level controller does, and checks it.
    std::vector<std::string> CheckTemplate(const std::string& path) const;
    // Checks a loaded tree; `loadErrors` are the error lines its loading logged. The tree is put
    // in its play pose first (a quiz panel slid up with its points shown).
    std::vector<std::string> CheckTree(const std::string& name, engine::GameObject& root,
                                       const std::vector<std::string>& loadErrors) const;
    // The texts with a key alone (in every table, fitting in every language), for the screens of
    // a scene, whose texts without a key are written by code: `root` is a canvas on the
    // 1080 x 1920 design screen.
    std::vector<std::string> CheckTexts(const std::string& name, const engine::GameObject& root) const;

private:
    int cutLayers_;
    engine::FontChain& fonts_;
    Tables tables_;
};

} // namespace game::test
