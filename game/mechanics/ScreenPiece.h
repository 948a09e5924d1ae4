#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

// A level piece that is a part of the screen itself: a word of the prompt, the number of the
// level label, the coin of the counter, a button of the in-game screen. When play starts this
// object moves onto that part (through the game camera) and its box collider takes the part's
// size; the part is hidden there (a word's glyphs keep their place but are not drawn) and a copy
// of it, drawn on the part's own canvas, follows this object. So the level's ordinary pieces work
// on it as on any object of the scene: a drag, a tap piece, a drop target that takes it. A swipe
// across a `cuttable` piece cuts it in two. When the level goes, the screen gets its part back.
class ScreenPiece : public engine::Behaviour {
public:
    // Where the part is: a text of the level (its prompt), or an object of the game screen found
    // by name ("LevelLabel", "CoinIcon", "SkipButton").
    engine::Ref<engine::Text> text;
    std::string screenObject;
    // The part of that object's text that is the piece; empty: the whole object.
    std::string word;
    // The piece is the last run of digits of the text: the level label's number, whichever level
    // plays the template.
    bool digits = false;
    // The string-table key of `word`: the word as the language shown spells it (`word` where no
    // table has the key).
    std::string key;
    // A text of the screen showing a number (the coin counter) that shows one less while the
    // piece is away from its place.
    std::string countText;
    // The copy stays where it is when the piece is taken by a drop target (a word put into the
    // picture); otherwise it goes with the piece.
    bool keepWhenPlaced = false;
    // Where a kept copy settles once a drop target took the piece (the plate on a door).
    engine::Ref<engine::GameObject> settleOn;
    // A tap that does not move the piece does what the part itself does: a button stays a button.
    bool pressOnTap = false;
    // The part is left showing in its place while its copy moves (a coin taken from a pile).
    bool leaveOriginal = false;
    bool cuttable = false;
    // Called once when a swipe cuts the piece.
    engine::Event onCut;
    // The smallest side of the touch box, design pixels: a short word stays easy to hit.
    float minTouchSize = 130.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnMouseDown() override;
    void OnMouseUpAsButton() override;

    // Whether the piece has found its part of the screen and stands on it.
    bool placed() const { return placed_; }
    bool isCut() const { return cut_; }
    // The part's rectangle in screen pixels (origin bottom-left): min and max corners.
    glm::vec2 screenMin() const { return screenMin_; }
    glm::vec2 screenMax() const { return screenMax_; }
    // The copy that follows the piece (null before it is placed).
    engine::GameObject* copy() const { return copy_; }

    // The range of glyphs of `layoutCodepoints` that spell `word`, or {-1, 0}.
    static std::pair<int, int> FindWord(const std::vector<char32_t>& layoutCodepoints,
                                        const std::string& word);
    // The range of the last run of digits, or {-1, 0}.
    static std::pair<int, int> LastDigits(const std::vector<char32_t>& layoutCodepoints);

private:
    std::string Word() const;
    engine::GameObject* Source() const;
    engine::Text* SourceText() const;
    bool Place();
    bool FindPart(const engine::RectTransform& rt, engine::Text* sourceText, std::string& shown);
    void FitCollider(float canvasScale);
    void MakeCopy(engine::GameObject& source, const std::string& shown);
    void Follow();
    void SetAway(bool away);
    void BlockRaycasts(engine::GameObject& source);
    void Restore();
    void TrackSwipe();
    void Cut();
    float PixelsPerUnit() const;

    bool placed_ = false;
    bool copyShown_ = true;
    bool away_ = false;
    bool cut_ = false;
    bool swiping_ = false;
    bool swipeEntered_ = false;
    glm::vec2 lastPointer_{0};
    glm::vec2 screenMin_{0}, screenMax_{0};
    glm::vec3 home_{0};
    std::string placedText_;
    std::string originalText_;
    std::string countBefore_;
    engine::Ref<engine::GameObject> copy_;
    std::vector<engine::Ref<engine::GameObject>> halves_;
    std::vector<std::pair<engine::Ref<engine::Graphic>, bool>> raycasts_;
    std::vector<engine::Ref<engine::Graphic>> hiddenGraphics_;
};

} // namespace game
