#pragma once

#include "engine/core/Color.h"
#include "engine/ui/TextAnchor.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace game {

class UIButton;
struct HouseAd;

// The small toolkit the ad overlay draws its screens with: UI objects made in code, in the game's
// palette and button style (ART.md). Every maker attaches a live child to `parent` and returns it.
class AdUi {
public:
    // Where an element sits in its parent (docs/ui.md): anchors, pivot, size and position in
    // canvas units.
    struct Box {
        glm::vec2 anchorMin{0.5f, 0.5f};
        glm::vec2 anchorMax{0.5f, 0.5f};
        glm::vec2 pivot{0.5f, 0.5f};
        glm::vec2 size{100.0f, 100.0f};
        glm::vec2 position{0.0f, 0.0f};

        // Stretched over the whole parent, `inset` canvas units in from each edge.
        static Box Fill(float inset = 0.0f);
        // Anchored (and pivoted) at one point of the parent, e.g. {0.5, 1} the middle of its top.
        static Box At(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});
    };

    // The palette (ART.md), sRGB values as the art names them.
    static constexpr engine::Color kInk{43 / 255.0f, 45 / 255.0f, 66 / 255.0f, 1.0f};       // #2B2D42
    static constexpr engine::Color kPaper{255 / 255.0f, 248 / 255.0f, 236 / 255.0f, 1.0f};  // #FFF8EC
    static constexpr engine::Color kSun{255 / 255.0f, 202 / 255.0f, 58 / 255.0f, 1.0f};     // #FFCA3A
    static constexpr engine::Color kCoral{255 / 255.0f, 89 / 255.0f, 94 / 255.0f, 1.0f};    // #FF595E
    static constexpr engine::Color kSkyDeep{33 / 255.0f, 158 / 255.0f, 188 / 255.0f, 1.0f}; // #219EBC
    static constexpr float kDimAlpha = 0.8f; // the game's dimmer: ink at 80 %

    static engine::RectTransform* Object(engine::Transform* parent, const std::string& name, const Box& box);
    // A sprite ("art/...", baked from assets/art) or, with an empty path, a plain rectangle of `color`.
    // `sliced` draws the sprite's border unstretched (its .sprite.json names the border).
    static engine::Image* Picture(engine::Transform* parent, const std::string& name, const Box& box,
                                  const std::string& sprite, engine::Color color = engine::Color::White(),
                                  bool sliced = false);
    static engine::Text* Label(engine::Transform* parent, const std::string& name, const Box& box,
                               const std::string& text, int fontSize, engine::Color color, bool bold = false,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A label showing the string table's text for `key` (docs/languages.md); `english` shows when
    // no table has it.
    static engine::Text* Label(engine::Transform* parent, const std::string& name, const Box& box,
                               const std::string& key, const std::string& english, int fontSize,
                               engine::Color color, bool bold = false,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A game button (UIButton: it sinks and clicks when pressed) with a label on its face: the
    // table's text for `labelKey`, or `label` when no table has it.
    enum class Look { Primary, Secondary, Danger };
    static UIButton* Button(engine::Transform* parent, const std::string& name, const Box& box, Look look,
                            const std::string& labelKey, const std::string& label, int fontSize,
                            std::function<void()> onPress);
    // A round icon button (the close and collapse buttons).
    static UIButton* IconButton(engine::Transform* parent, const std::string& name, const Box& box,
                                const std::string& sprite, std::function<void()> onPress);
    // A house ad card filling its parent (a medium rectangle, a banner's large view): the creative's
    // native picture, its headline, a call-to-action pill and the "Ad" badge. The whole card is a
    // button: a tap runs `onPress`.
    static UIButton* Card(engine::Transform* parent, const std::string& name, const HouseAd& house,
                          std::function<void()> onPress);
    // The "Ad" badge, `height` canvas units tall, its top-left corner at `topLeft` of the parent's top-left.
    static engine::Image* Badge(engine::Transform* parent, glm::vec2 topLeft, float height);
    // Places an element over a rectangle of its parent's space (canvas units from its bottom-left).
    static void Cover(engine::RectTransform* element, glm::vec2 min, glm::vec2 size);
    // A pop in the game's motion: scale from 0.9 to 1 with ease-out on unscaled time.
    static void PopIn(engine::Transform* transform, float seconds = 0.2f);
};

} // namespace game
