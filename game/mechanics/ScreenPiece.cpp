/*
 * Lifts a part of a canvas screen, a whole object or a word in a text, into the scene as a piece
 * with its own collider. Place measures the part in pixels, moves the piece over it, makes a
 * canvas copy to show and turns off touches on the original. LateUpdate retries Place until it
 * succeeds, then keeps the copy on the piece. A swipe can cut a word in two instead. Restore
 * undoes the changes to the screen, and must run before the part is placed again.
 */
#include "game/mechanics/ScreenPiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/StringTable.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FontChain.h"
#include "engine/render/TextLayout.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/mechanics/DragObject.h"
#include "game/mechanics/TypePlay.h"
#include "game/stage/StageController.h"
#include "game/widgets/UIBaseInteractive.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

namespace {

constexpr float kAwayDistance = 0.02f; // world units from home before the piece counts as taken
// Shared by the fall, turn and fade of a cut half, so they end together.
constexpr float kFallSeconds = 0.8f;

// The fonts a word is measured with: the same chain the canvas draws with.
engine::FontChain& Fonts() {
    // Built on the first call and shared by all the pieces.
    static engine::FontChain fonts;
    return fonts;
}

// Turns UTF-8 into code points, because glyphs are counted by character and not by byte. A stray
// byte becomes a character of its own, and a sequence cut short at the end stops at the last byte.
std::vector<char32_t> Decode(const std::string& utf8) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 1;
        // The mask strips the length marker from the lead byte: for the bytes C3 A9 it leaves 3,
        // and the loop makes 3 * 64 + 0x29 = 0xE9.
        char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + static_cast<size_t>(k) < utf8.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

// The reverse of Decode: 0xE9 falls in the two-byte range and becomes C3 A9.
std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

engine::Canvas* RootCanvasOf(engine::GameObject* o) {
    engine::Canvas* root = nullptr;
    // Climbs all the way instead of stopping at the first canvas, so a nested canvas yields to the
    // outermost one.
    for (; o; o = o->parentObject()) {
        if (auto* canvas = o->GetComponent<engine::Canvas>())
            root = canvas;
    }
    return root;
}

// Points on the edge count as inside.
bool Inside(glm::vec2 p, glm::vec2 min, glm::vec2 max) {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

// Whether the segment a-b meets the box (Liang-Barsky clipping).
bool SegmentMeetsBox(glm::vec2 a, glm::vec2 b, glm::vec2 min, glm::vec2 max) {
    // t0 is where the segment enters the box and t1 where it leaves, as fractions of its length.
    // From (0,5) to (10,5) against a box spanning x 4 to 6 and y 0 to 10, they end at 0.4 and 0.6,
    // so it meets.
    float t0 = 0, t1 = 1;
    const glm::vec2 d = b - a;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - min.x, max.x - a.x, a.y - min.y, max.y - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it misses if it lies outside and is not limited
        // by it otherwise. A finger that did not move takes this branch four times, which leaves a
        // plain point test.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// The text without the word and one space beside it, as the sentence reads once the word is gone.
std::string WithoutWord(const std::string& text, const std::string& word) {
    // Only the first occurrence goes. "Tap the red box" without "red" drops the space after it and
    // gives "Tap the box"; without "box" there is none after it, so the one before goes.
    const size_t at = text.find(word);
    if (at == std::string::npos)
        return text;
    size_t from = at, to = at + word.size();
    if (to < text.size() && text[to] == ' ')
        ++to;
    else if (from > 0 && text[from - 1] == ' ')
        --from;
    return text.substr(0, from) + text.substr(to);
}

} // namespace

// Place and Cut test the word field itself, so a piece with a key still needs word filled in to be
// treated as a word.
std::string ScreenPiece::Word() const {
    return key.empty() ? word : engine::StringTable::Get(key, word);
}

void ScreenPiece::Reflect(engine::FieldVisitor& v) {
    v.Field("text", text);
    v.Field("screenObject", screenObject);
    v.Field("word", word);
    v.Field("digits", digits);
    v.Field("key", key);
    v.Field("countText", countText);
    v.Field("keepWhenPlaced", keepWhenPlaced);
    v.Field("settleOn", settleOn);
    v.Field("pressOnTap", pressOnTap);
    v.Field("leaveOriginal", leaveOriginal);
    v.Field("cuttable", cuttable);
    v.Field("onCut", onCut);
    v.Field("minTouchSize", minTouchSize);
}

// Searches backwards for the last run of digits and returns its start and length, or -1 and 0 if
// there is none. "Level 12 of 30" gives 12 and 2, the place of "30".
std::pair<int, int> ScreenPiece::LastDigits(const std::vector<char32_t>& codepoints) {
    const auto isDigit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    int end = static_cast<int>(codepoints.size());
    while (end > 0 && !isDigit(codepoints[static_cast<size_t>(end - 1)]))
        --end;
    int first = end;
    while (first > 0 && isDigit(codepoints[static_cast<size_t>(first - 1)]))
        --first;
    return first < end ? std::pair{first, end - first} : std::pair{-1, 0};
}

// Returns the first match as a start and length in code points, the same units as the glyph list;
// an empty word matches nothing.
std::pair<int, int> ScreenPiece::FindWord(const std::vector<char32_t>& codepoints, const std::string& word) {
    const std::vector<char32_t> wanted = Decode(word);
    if (wanted.empty() || wanted.size() > codepoints.size())
        return {-1, 0};
    const auto at = std::search(codepoints.begin(), codepoints.end(), wanted.begin(), wanted.end());
    if (at == codepoints.end())
        return {-1, 0};
    return {static_cast<int>(at - codepoints.begin()), static_cast<int>(wanted.size())};
}

// A direct text reference wins over the name. The name is looked up on each call, so an object
// that appears later is still found.
engine::GameObject* ScreenPiece::Source() const {
    if (text)
        return text->gameObject();
    return screenObject.empty() ? nullptr : engine::GameObject::Find(screenObject);
}

engine::Text* ScreenPiece::SourceText() const {
    if (text)
        return text;
    engine::GameObject* source = Source();
    return source ? source->GetComponent<engine::Text>() : nullptr;
}

void ScreenPiece::Start() {
    if (!text && screenObject.empty()) {
        engine::Log::Error(
            "ScreenPiece on '{0}': field 'text' or 'screenObject' must name the part of the screen",
            gameObject()->name());
        return;
    }
    if (!Source()) {
        // Reported once; the piece still takes its part if it turns up later.
        engine::Log::Error("ScreenPiece on '{0}': field 'screenObject': no object named '{1}' on the screen",
                           gameObject()->name(), screenObject);
    }
    Place();
}

// Measures how many pixels one world unit covers vertically. The lower limit keeps FitCollider
// from dividing by zero.
float ScreenPiece::PixelsPerUnit() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return 1.0f;
    const glm::vec3 a = camera->WorldToScreenPoint({0, 0, 0});
    const glm::vec3 b = camera->WorldToScreenPoint({0, 1, 0});
    return std::max(1e-3f, std::abs(b.y - a.y));
}

// Returns false with placed_ still unset if the part cannot be taken yet, and LateUpdate then
// tries again. The order matters: the rectangle must be final before the piece, its collider and
// its copy are derived from it.
bool ScreenPiece::Place() {
    engine::GameObject* source = Source();
    engine::Camera* camera = engine::Camera::main();
    if (!source || !source->activeInHierarchy() || !camera)
        return false;
    auto* rt = dynamic_cast<engine::RectTransform*>(source->transform());
    engine::Canvas* canvas = RootCanvasOf(source);
    if (!rt || !canvas) {
        engine::Log::Error("ScreenPiece on '{0}': field 'screenObject': '{1}' is not on a canvas",
                           gameObject()->name(), source->name());
        return false;
    }
    // Brings the layout up to date, so the corners read next are the current ones.
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = rt->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    screenMin_ = glm::vec2(corners[0]);
    screenMax_ = glm::vec2(corners[2]);
    std::string shown;
    engine::Text* sourceText = SourceText();
    // A word or number that is not in the text right now is no error, just a reason to wait.
    if ((!word.empty() || digits) && !FindPart(*rt, sourceText, shown))
        return false;
    // LateUpdate compares the label with this to notice that it was set again.
    placedText_ = sourceText ? sourceText->text : std::string();

    const glm::vec2 centre = (screenMin_ + screenMax_) / 2.0f;
    glm::vec3 world = camera->ScreenToWorldPoint({centre, 0});
    // Keeps the piece's own depth; the conversion is wanted for x and y.
    world.z = transform()->position().z;
    transform()->SetPosition(world);
    home_ = world;
    // A piece dragged and let go glides back here, not to where the template kept it.
    if (auto* drag = GetComponent<DragObject>())
        drag->startPos = world;
    FitCollider(canvas->scaleFactor());
    MakeCopy(*source, shown);
    BlockRaycasts(*source);
    placed_ = true;
    return true;
}

// Narrows the piece's rectangle to the word in the text, laid out as the canvas draws it, and
// hides the word's glyphs there.
bool ScreenPiece::FindPart(const engine::RectTransform& rt, engine::Text* sourceText, std::string& shown) {
    if (!sourceText)
        return false;
    const glm::vec2 box = screenMax_ - screenMin_;
    engine::TextLayout layout(Fonts());
    // Box width over rectangle width is the scale from canvas units to pixels: 400 pixels over 200
    // units lays the text out at 2. The lower limit of 1 avoids dividing by zero.
    layout.Build(sourceText->text, sourceText->Style(box.x / std::max(1.0f, rt.rect().width())), box);
    std::vector<char32_t> codepoints;
    // Taking the characters from the glyphs makes a match's index usable as a glyph index below.
    for (const auto& g : layout.glyphs())
        codepoints.push_back(g.codepoint);
    const auto [first, count] = digits ? LastDigits(codepoints) : FindWord(codepoints, Word());
    if (first < 0)
        return false;
    const auto& a = layout.glyphs()[static_cast<size_t>(first)];
    const auto& b = layout.glyphs()[static_cast<size_t>(first + count - 1)];
    const auto& line = layout.lines()[static_cast<size_t>(a.line)];
    const glm::vec2 topLeft(screenMin_.x, screenMax_.y);
    // Layout runs downwards from the top-left corner while screen y runs upwards. With the top at
    // 500, a line at 40 and 30 high spans y 430 to 460. The corner was saved first because
    // screenMin_ is overwritten here.
    screenMin_ = {topLeft.x + a.pen.x, topLeft.y - line.top - line.height};
    screenMax_ = {topLeft.x + b.pen.x + b.advance, topLeft.y - line.top};
    if (!leaveOriginal)
        sourceText->HideGlyphs(first, count);
    // Hands the part back as text; an empty result tells MakeCopy that the whole object was taken.
    for (int i = first; i < first + count; ++i)
        shown += Encode(codepoints[static_cast<size_t>(i)]);
    return true;
}

void ScreenPiece::FitCollider(float canvasScale) {
    auto* box = GetComponent<engine::BoxCollider2D>();
    if (!box)
        return;
    const float ppu = PixelsPerUnit();
    // The minimum is in canvas units and is turned into pixels here. For 60 units at scale 2 a
    // word 30 pixels wide gets 120; at 100 pixels per unit that is 1.2 world units.
    const float least = minTouchSize * canvasScale;
    const glm::vec3 scale = transform()->lossyScale();
    const glm::vec2 size(std::max(screenMax_.x - screenMin_.x, least),
                         std::max(screenMax_.y - screenMin_.y, least));
    // Dividing by the piece's scale cancels it out: 1.2 world units at a scale of 0.5 need a local
    // size of 2.4.
    box->SetSize(size / ppu /
                 glm::vec2(std::max(1e-3f, std::abs(scale.x)), std::max(1e-3f, std::abs(scale.y))));
    box->SetOffset({0, 0});
}

void ScreenPiece::MakeCopy(engine::GameObject& source, const std::string& shown) {
    engine::Canvas* canvas = RootCanvasOf(&source);
    copy_ = engine::Instantiate(source, canvas->transform());
    copy_->SetName(gameObject()->name() + "Copy");
    // Drawn right above the screen the part belongs to, so what covers that screen (the result
    // screen, a dialog) covers the copy too.
    engine::GameObject* screen = &source;
    // Climbs to the ancestor directly under the root canvas, whose sibling index decides the
    // drawing order.
    while (screen->parentObject() && screen->parentObject() != canvas->gameObject())
        screen = screen->parentObject();
    if (screen->parentObject())
        copy_->transform()->SetSiblingIndex(screen->transform()->GetSiblingIndex() + 1);
    // The copy only shows: every button or script on it stays off and it catches no touch.
    std::vector<engine::GameObject*> stack{copy_};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components()) {
            // Graphics are tested first so they stay enabled and keep drawing; other behaviours
            // are switched off.
            if (auto* graphic = dynamic_cast<engine::Graphic*>(c.get()))
                graphic->raycastTarget = false;
            else if (dynamic_cast<engine::Behaviour*>(c.get()))
                c->SetEnabled(false);
        }
        for (const auto& child : o->children())
            stack.push_back(child.get());
    }
    auto* rt = dynamic_cast<engine::RectTransform*>(copy_->transform());
    const float scale = canvas->scaleFactor();
    // Anchored to the bottom-left corner with a centred pivot, the position is the pixel centre
    // divided by the canvas scale: edges at 100 and 300 with scale 2 give a centre of 100 and a
    // width of 100.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta((screenMax_ - screenMin_) / scale);
    rt->SetAnchoredPosition((screenMin_ + screenMax_) / 2.0f / scale);
    if (auto* copyText = copy_->GetComponent<engine::Text>(); copyText && !shown.empty()) {
        copyText->key.clear(); // the copy shows the part, not the whole text its key names
        copyText->text = shown;
        // The source's glyphs may have been hidden before it was copied, so the hidden range is
        // cleared here.
        copyText->HideGlyphs(0, 0);
        copyText->alignment = engine::TextAnchor::MiddleCenter;
        copyText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    }
    // A whole object is hidden by disabling its graphics, after the copy was made from it while
    // still visible. Those already disabled are not recorded, so Restore does not switch them on.
    if (!leaveOriginal && shown.empty()) {
        for (auto* graphic : source.GetComponentsInChildren<engine::Graphic>()) {
            if (!graphic->enabled())
                continue;
            graphic->SetEnabled(false);
            hiddenGraphics_.emplace_back(graphic);
        }
    }
    // A word left in its text is drawn by the text itself until it is cut.
    copyShown_ = !(leaveOriginal && !shown.empty());
    // Even when not shown, the copy is kept, because Cut makes the two halves from it.
    copy_->SetActive(copyShown_ && gameObject()->activeInHierarchy());
}

// The part and the canvas behind it would take every press there before the scene sees it.
void ScreenPiece::BlockRaycasts(engine::GameObject& source) {
    const auto block = [this](engine::Graphic* graphic) {
        // The old flag is saved before it is cleared, so Restore can give each graphic back its
        // own value.
        raycasts_.emplace_back(graphic, graphic->raycastTarget);
        graphic->raycastTarget = false;
    };
    for (auto* graphic : source.GetComponentsInChildren<engine::Graphic>(true))
        block(graphic);
    for (engine::GameObject* o = source.parentObject(); o; o = o->parentObject()) {
        // Stops at the outermost canvas; graphics beside a nested canvas are still blocked.
        if (o->GetComponent<engine::Canvas>() && !o->parentObject())
            break;
        for (auto* graphic : o->GetComponents<engine::Graphic>())
            block(graphic);
    }
}

void ScreenPiece::Update() {
    if (cuttable && placed_ && !cut_)
        TrackSwipe();
}

// Follows one swipe in screen pixels and cuts once it has met the word's box and come out of it.
// Stopping inside is not enough.
void ScreenPiece::TrackSwipe() {
    const glm::vec2 p = engine::Input::mousePosition();
    if (!TypePlay::IsLive()) {
        swiping_ = false;
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        // A cut crosses the word: a swipe that starts on it is a press, not a cut.
        swiping_ = !Inside(p, screenMin_, screenMax_);
        swipeEntered_ = false;
        lastPointer_ = p;
        return;
    }
    if (!swiping_)
        return;
    // Tests the whole path since the last frame, so a fast swipe that jumps over the word in one
    // frame still counts.
    if (SegmentMeetsBox(lastPointer_, p, screenMin_, screenMax_))
        swipeEntered_ = true;
    lastPointer_ = p;
    if (swipeEntered_ && !Inside(p, screenMin_, screenMax_)) {
        swiping_ = false;
        Cut();
        return;
    }
    // Checked last, so the movement in the frame of release can still complete a cut.
    if (!engine::Input::GetMouseButton(0))
        swiping_ = false;
}

void ScreenPiece::Cut() {
    // Stops swipe tracking, following and the check for a changed label.
    cut_ = true;
    if (auto* box = GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
    engine::Text* copyText = copy_ ? copy_->GetComponent<engine::Text>() : nullptr;
    if (copyText) {
        // Two halves of the word fall apart where the swipe went through.
        const std::vector<char32_t> letters = Decode(copyText->text);
        // Splits by letter count: "house" gives 2, so "ho" and "use", with 0.4 of the width on the
        // left. The minimum of 1 puts a single letter in the left half.
        const size_t split = std::max<size_t>(1, letters.size() / 2);
        std::string left, right;
        size_t index = 0;
        for (size_t i = 0; i < copyText->text.size(); ++i) {
            const auto c = static_cast<unsigned char>(copyText->text[i]);
            // Bytes of the form 10xxxxxx continue a character, so only other bytes move to the
            // next letter. A multi-byte letter is never torn apart.
            if ((c & 0xC0) != 0x80 && i > 0)
                ++index;
            (index < split ? left : right) += copyText->text[i];
        }
        const float width = screenMax_.x - screenMin_.x;
        const float leftShare =
            static_cast<float>(split) / static_cast<float>(std::max<size_t>(1, letters.size()));
        for (int side = 0; side < 2; ++side) {
            engine::GameObject* half = engine::Instantiate(*copy_, copy_->transform()->parent());
            half->SetName(copy_->name() + (side == 0 ? "Left" : "Right"));
            auto* rt = dynamic_cast<engine::RectTransform*>(half->transform());
            auto* t = half->GetComponent<engine::Text>();
            t->text = side == 0 ? left : right;
            const float from = side == 0 ? 0.0f : width * leftShare;
            const float to = side == 0 ? width * leftShare : width;
            // Centres each half on its share of the word: at width 100 and share 0.4 the centres
            // lie 20 and 70 from the left edge, so the word looks whole as the fall begins.
            const glm::vec3 at(screenMin_.x + (from + to) / 2.0f, (screenMin_.y + screenMax_.y) / 2.0f, 0);
            const float scale = RootCanvasOf(copy_)->scaleFactor();
            rt->SetSizeDelta({(to - from) / scale + 4.0f, (screenMax_.y - screenMin_.y) / scale});
            rt->SetPosition(at);
            const float dir = side == 0 ? -1.0f : 1.0f;
            // Positions are in pixels, so the canvas-unit offsets are multiplied by the scale; the
            // halves drift outwards in opposite directions.
            const glm::vec3 fall = at + glm::vec3(dir * 90.0f * scale, -260.0f * scale, 0);
            engine::Tweens::Move(rt, fall, kFallSeconds).SetEase(engine::Ease::InQuad);
            engine::Tweens::LocalRotateZ(rt, -dir * 25.0f, kFallSeconds);
            engine::Tweens::To(
                t, [t] { return t->color.a; }, [t](float a) { t->color.a = a; }, 0.0f, kFallSeconds);
            half->SetActive(true);
            // Remembered so Restore can stop their tweens and destroy them.
            halves_.emplace_back(half);
        }
        copy_->SetActive(false);
    }
    if (engine::Text* sourceText = SourceText(); sourceText && !word.empty()) {
        // Keeps the full sentence for Restore, and only the first one, so a shortened text cannot
        // replace it.
        if (originalText_.empty())
            originalText_ = sourceText->text;
        sourceText->text = WithoutWord(sourceText->text, Word());
        sourceText->HideGlyphs(0, 0);
        placedText_ = sourceText->text;
    }
    // Comes last, so listeners find the halves made and the sentence already shortened.
    onCut.Invoke();
}

void ScreenPiece::LateUpdate() {
    if (!placed_) {
        if (!text && screenObject.empty())
            return;
        Place();
        return;
    }
    engine::Text* sourceText = SourceText();
    // Skipped while the piece is away, since placing it again would pull it out of the hand and
    // back to its part.
    if (!away_ && !cut_ && sourceText && sourceText->text != placedText_) {
        // The part changed under the piece (the label was set again): take the new one.
        Restore();
        // Restore has to come first: otherwise BlockRaycasts would save the flags it had cleared
        // itself, and the old copy would be left behind.
        Place();
        return;
    }
    SetAway(glm::distance(transform()->position(), home_) > kAwayDistance);
    // A piece let go glides home untouchable, so it drops into nothing it passes on the way.
    if (auto* drag = GetComponent<DragObject>()) {
        // The collider is on while the piece is held or at home, and off on the way back.
        if (auto* box = GetComponent<engine::BoxCollider2D>())
            box->SetEnabled(drag->isDragging || !away_);
    }
    Follow();
}

// Projects the piece's world position to the screen and puts the copy there, keeping the copy's
// own z.
void ScreenPiece::Follow() {
    if (!copy_ || cut_)
        return;
    const bool over = StageController::Instance && StageController::Instance->IsOver;
    if (over) {
        // The result screen shows no piece of the level over it.
        copy_->SetActive(false);
        return;
    }
    if (!gameObject()->activeInHierarchy() || !copyShown_)
        return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    const glm::vec3 screen = camera->WorldToScreenPoint(transform()->position());
    copy_->transform()->SetPosition({screen.x, screen.y, copy_->transform()->position().z});
}

// Acts only on a change, so taking the piece lowers the counter once, not once a frame. A counter
// of "3" shows "2" while the piece is away and "3" again when it is back.
void ScreenPiece::SetAway(bool away) {
    if (away == away_)
        return;
    away_ = away;
    if (countText.empty())
        return;
    engine::GameObject* counter = engine::GameObject::Find(countText);
    auto* shownCount = counter ? counter->GetComponent<engine::Text>() : nullptr;
    if (!shownCount)
        return;
    if (!away) {
        // The saved text is put back as it was, which keeps any wording around the number. It is
        // empty if the counter could not be read, and then nothing is changed.
        if (!countBefore_.empty())
            shownCount->text = countBefore_;
        countBefore_.clear();
        return;
    }
    int n = 0;
    const std::string& s = shownCount->text;
    // Reads a number at the start of the text; if there is none, the counter is left alone.
    if (std::from_chars(s.data(), s.data() + s.size(), n).ec != std::errc())
        return;
    // Saved before the next line overwrites the text that s refers to.
    countBefore_ = s;
    shownCount->text = std::to_string(std::max(0, n - 1));
}

void ScreenPiece::OnEnable() {
    // A copy that was cut, or that was never meant to show, stays hidden.
    if (copy_ && copyShown_ && !cut_)
        copy_->SetActive(true);
}

void ScreenPiece::OnDisable() {
    if (!copy_)
        return;
    // With keepWhenPlaced the copy outlives the piece's disabling and stays on the screen, gliding
    // onto settleOn if that is set.
    if (!keepWhenPlaced) {
        copy_->SetActive(false);
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    // A piece being destroyed is left out, because Restore destroys the copy that would be moved.
    if (settleOn && camera && !gameObject()->IsDestroyPending()) {
        const glm::vec3 at = camera->WorldToScreenPoint(settleOn->transform()->position());
        engine::Tweens::Move(copy_->transform(), {at.x, at.y, copy_->transform()->position().z}, 0.15f)
            .SetEase(engine::Ease::OutQuad);
    }
}

// The original no longer receives touches, so a tap on the piece is passed on to its button. A
// piece that is away from home was dragged, not tapped.
void ScreenPiece::OnMouseUpAsButton() {
    if (!pressOnTap || away_ || !TypePlay::IsLive())
        return;
    engine::GameObject* source = Source();
    auto* button = source ? source->GetComponent<UIBaseInteractive>() : nullptr;
    if (button)
        button->onPress.Invoke();
}

void ScreenPiece::OnMouseDown() {
    if (!copy_ || !TypePlay::IsLive())
        return;
    // The touch answers at once: the copy pops a little.
    engine::Transform* t = copy_->transform();
    // Ends a pop still running from an earlier touch, so it does not fight the new one over the
    // scale.
    engine::Tweens::Kill(t);
    t->SetLocalScale({1.2f, 1.2f, 1});
    engine::Tweens::Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutQuad);
}

// Gives the screen back its text, touch flags, graphics and counter, then destroys the copy and
// halves. The lists are emptied and copy_ is cleared, so a second call, or one on a piece that was
// never placed, finds nothing left to undo.
void ScreenPiece::Restore() {
    if (engine::Text* sourceText = SourceText()) {
        sourceText->HideGlyphs(0, 0);
        if (!originalText_.empty())
            sourceText->text = originalText_;
    }
    for (auto& [graphic, was] : raycasts_) {
        // The screen may have lost some of its graphics in the meantime, so each reference is
        // tested.
        if (graphic)
            graphic->raycastTarget = was;
    }
    raycasts_.clear();
    for (auto& graphic : hiddenGraphics_) {
        if (graphic)
            graphic->SetEnabled(true);
    }
    hiddenGraphics_.clear();
    // Puts the counter back if the piece was away.
    SetAway(false);
    if (copy_) {
        engine::Tweens::Kill(copy_->transform());
        engine::Object::Destroy(copy_.get());
    }
    for (auto& half : halves_) {
        if (!half)
            continue;
        // The tweens go before the objects they write to; the fade's callbacks hold a plain
        // pointer to the text.
        engine::Tweens::Kill(half->transform());
        engine::Tweens::Kill(half->GetComponent<engine::Text>());
        engine::Object::Destroy(half.get());
    }
    halves_.clear();
    copy_ = nullptr;
    placed_ = false;
}

void ScreenPiece::OnDestroy() {
    // The hidden part belongs to the screen, not to the piece, so without this it would stay
    // hidden and untouchable after the piece is gone.
    Restore();
}

} // namespace game
