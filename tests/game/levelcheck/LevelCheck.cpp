#include "tests/game/levelcheck/LevelCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/core/GameDesign.h"
#include "game/drawing/BrushLine.h"
#include "game/mechanics/DragAlongAxis.h"
#include "game/mechanics/DragObject.h"
#include "game/mechanics/FailChoice.h"
#include "game/mechanics/MoveFollow.h"
#include "game/mechanics/ObjectHandleOnMouseUp.h"
#include "game/mechanics/ScreenPiece.h"
#include "game/mechanics/ShakeObject.h"
#include "game/mechanics/TapCount.h"
#include "game/mechanics/TapEnableRigidbody.h"
#include "game/mechanics/TapOnObject.h"
#include "game/mechanics/Tutorial.h"
#include "game/mechanics/TypePlay.h"
#include "game/mechanics/ZoomToScale.h"
#include "game/quiz/VideoLevelController.h"
#include "game/widgets/UIBaseInteractive.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace game::test {

namespace {

using engine::GameObject;

// A rectangle in design pixels, y down from the top of the screen.
struct Box {
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::lowest();
    void Add(glm::vec2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
};

template <class... Numbers> std::string Format(const char* pattern, Numbers... numbers) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, static_cast<double>(numbers)...);
    return buffer;
}

void Walk(const GameObject& o, const std::function<void(const GameObject&)>& visit) {
    visit(o);
    for (const auto& child : o.children()) {
        Walk(*child, visit);
    }
}

std::string PathOf(const GameObject& o) {
    const GameObject* parent = o.parentObject();
    return parent ? PathOf(*parent) + "/" + o.name() : o.name();
}

// The stage camera: 10 world units over the 1920 design pixels, centred on the world origin.
glm::vec2 WorldToDesign(glm::vec3 world) {
    const float ppu = game::GameDesign::PixelsPerUnit;
    return {LevelCheck::kDesignSize.x / 2 + world.x * ppu, LevelCheck::kDesignSize.y / 2 - world.y * ppu};
}

// The corners of a box or polygon collider's shape in its object's local space.
std::vector<glm::vec2> LocalOutline(const engine::Collider2D& collider) {
    const glm::vec2 o = collider.offset();
    if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
        const glm::vec2 h = box->size() / 2.0f;
        return {o - h, o + glm::vec2(h.x, -h.y), o + h, o + glm::vec2(-h.x, h.y)};
    }
    std::vector<glm::vec2> points;
    if (auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(&collider)) {
        for (int i = 0; i < polygon->pathCount(); ++i) {
            for (glm::vec2 p : polygon->GetPath(i)) {
                points.push_back(o + p);
            }
        }
    }
    return points;
}

Box DesignBounds(const engine::Collider2D& collider) {
    const engine::Transform* t = collider.transform();
    Box box;
    if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
        // The radius scales with the larger of the object's scales.
        const glm::vec3 s = t->lossyScale();
        const float r = circle->radius() * std::max(std::abs(s.x), std::abs(s.y));
        const glm::vec3 c = t->TransformPoint({collider.offset(), 0});
        box.Add(WorldToDesign(c - glm::vec3(r, r, 0)));
        box.Add(WorldToDesign(c + glm::vec3(r, r, 0)));
        return box;
    }
    for (glm::vec2 p : LocalOutline(collider)) {
        box.Add(WorldToDesign(t->TransformPoint({p, 0})));
    }
    return box;
}

// A canvas element's rectangle in design pixels: the root canvas covers the design screen (its
// scaler's reference resolution) and each element is placed by its anchors, as the canvas lays
// it out on a 1080 x 1920 screen.
Box DesignRect(const engine::RectTransform& rt) {
    const GameObject* parent = rt.gameObject()->parentObject();
    const auto* parentRt = parent ? dynamic_cast<const engine::RectTransform*>(parent->transform()) : nullptr;
    if (!parentRt) {
        auto* scaler = rt.gameObject()->GetComponent<engine::CanvasScaler>();
        const glm::vec2 size = scaler ? scaler->referenceResolution : LevelCheck::kDesignSize;
        return Box{0, 0, size.x, size.y};
    }
    const Box p = DesignRect(*parentRt);
    // Canvas units run up from the bottom; design pixels run down from the top.
    const glm::vec2 parentMin{p.left, p.bottom}, parentSize{p.right - p.left, p.bottom - p.top};
    const auto at = [&](glm::vec2 f) {
        return glm::vec2(parentMin.x + f.x * parentSize.x, parentMin.y - f.y * parentSize.y);
    };
    const glm::vec2 anchorMin = at(rt.anchorMin()), anchorMax = at(rt.anchorMax());
    const glm::vec2 size = glm::vec2(anchorMax.x - anchorMin.x, anchorMin.y - anchorMax.y) + rt.sizeDelta();
    const glm::vec2 pivotAt = anchorMin + (anchorMax - anchorMin) * rt.pivot() +
                              glm::vec2(rt.anchoredPosition().x, -rt.anchoredPosition().y);
    const float left = pivotAt.x - size.x * rt.pivot().x;
    const float bottom = pivotAt.y + size.y * rt.pivot().y;
    return Box{left, bottom - size.y, left + size.x, bottom};
}

// Why the player must touch or drag this object, or empty when it is no touch target: a floor, a
// trigger that only falling things reach, a decoration.
std::string TouchReason(const GameObject& o, const GameObject& root, int cutLayers) {
    for (const TypePlay* piece : o.GetComponents<TypePlay>()) {
        switch (piece->typesPlay) {
        case TypesPlay::Tap:
            return "a tap piece (TypePlay Tap)";
        case TypesPlay::Cut:
            return "a cut piece (TypePlay Cut)";
        case TypesPlay::ScaleUp:
        case TypesPlay::ScaleDown:
            return "a pinch piece (TypePlay)";
        case TypesPlay::Dragging:
            break;
        }
    }
    if (o.GetComponent<DragObject>() || o.GetComponent<DragAlongAxis>())
        return "a dragged piece";
    if (o.GetComponent<ZoomToScale>())
        return "a pinch piece (ZoomToScale)";
    if (o.GetComponent<BrushLine>())
        return "a stroke marker (BrushLine)";
    if (o.GetComponent<TapOnObject>() || o.GetComponent<TapEnableRigidbody>())
        return "a tap piece";
    if (o.GetComponent<TapCount>())
        return "a counted tap piece (TapCount)";
    if (o.GetComponent<FailChoice>() || o.GetComponent<ShakeObject>() ||
        o.GetComponent<ObjectHandleOnMouseUp>()) {
        return "a piece that answers a tap";
    }
    if (cutLayers & (1 << o.layer()))
        return "a cut target (on the cutter's layer)";
    // A drop target counts when the player carries something onto it; one that only falling or
    // thrown things reach does not.
    for (const TypePlay* piece : o.GetComponents<TypePlay>()) {
        if (piece->typesPlay != TypesPlay::Dragging)
            continue;
        std::string carried;
        Walk(root, [&](const GameObject& other) {
            const bool matches = (!piece->nameCollision.empty() && other.name() == piece->nameCollision) ||
                                 (!piece->nameTagCollision.empty() && other.tag() == piece->nameTagCollision);
            if (matches && carried.empty() &&
                (other.GetComponent<DragObject>() || other.GetComponent<DragAlongAxis>() ||
                 other.GetComponent<MoveFollow>())) {
                carried = other.name();
            }
        });
        if (!carried.empty())
            return "the drop target of the carried '" + carried + "' (TypePlay Dragging)";
    }
    return {};
}

// Where a box leaves the play area, or empty.
std::string OutsidePlayArea(const Box& b) {
    const glm::vec2 d = LevelCheck::kDesignSize;
    std::string where;
    const auto add = [&where](const std::string& part) { where += (where.empty() ? "" : ", ") + part; };
    if (b.top < LevelCheck::kTopBar)
        add(b.top < 0 ? "above the screen" : "under the top bar");
    if (b.bottom > d.y - LevelCheck::kBottomBand)
        add(b.bottom > d.y ? "below the screen" : "in the bottom band of the in-game buttons");
    if (b.left < 0)
        add("past the left edge");
    if (b.right > d.x)
        add("past the right edge");
    return where;
}

// The pose the player sees: a quiz panel slid up with the points of each page shown, as
// VideoLevelController leaves them.
void PutInPlayPose(GameObject& root) {
    Walk(root, [](const GameObject& o) {
        for (VideoLevelController* quiz : o.GetComponents<VideoLevelController>()) {
            if (GameObject* panel = quiz->popup) {
                glm::vec3 p = panel->transform()->localPosition();
                panel->transform()->SetLocalPosition({p.x, VideoLevelController::kShownY, p.z});
            }
            const int shown = quiz->countShow;
            for (int page = 0; page < static_cast<int>(quiz->listPopup.size()); ++page) {
                quiz->countShow = page;
                quiz->ShowPoint();
            }
            quiz->countShow = shown;
        }
    });
}

void CheckHand(const std::string& name, const GameObject& o, std::vector<std::string>& out) {
    for (const Tutorial* hand : o.GetComponents<Tutorial>()) {
        const std::string where = name + ": object '" + PathOf(o) + "' (Tutorial, field 'lineRenderer'): ";
        const engine::LineRenderer* path = hand->lineRenderer;
        if (!path) {
            out.push_back(where + "no path, so the hand never moves");
            continue;
        }
        if (path->positionCount() < 2) {
            out.push_back(where + "the path '" + PathOf(*path->gameObject()) + "' has " +
                          std::to_string(path->positionCount()) +
                          " point(s): a hand needs two to show a gesture");
            continue;
        }
        // The hand heads for point 0 and stays put when it is already there (Tutorial's rule).
        const float d = glm::distance(hand->transform()->position(), path->GetPosition(0));
        if (d <= hand->minDistance) {
            out.push_back(
                where +
                Format("the hand starts on its path's first point (%.3f from it, minDistance %.3f), so "
                       "it never moves: start it where its loop begins (0.4 units right of the point)",
                       d, hand->minDistance));
        }
    }
}

void CheckTouchTarget(const std::string& name, const GameObject& o, const GameObject& root, int cutLayers,
                      std::vector<std::string>& out) {
    const auto colliders = o.GetComponents<engine::Collider2D>();
    const auto* widget = o.GetComponent<UIBaseInteractive>();
    if (colliders.empty() && !widget)
        return;
    // A piece of the screen is placed on its part of the screen (the top bar, the prompt) when
    // play starts, wherever the template keeps it.
    if (o.GetComponent<ScreenPiece>())
        return;
    std::string reason = widget ? "a button (UIBaseInteractive)" : TouchReason(o, root, cutLayers);
    if (reason.empty())
        return;
    Box box;
    std::string shape;
    if (widget) {
        if (auto* rt = dynamic_cast<const engine::RectTransform*>(o.transform()))
            box = DesignRect(*rt);
        shape = "its rect";
    } else {
        for (const engine::Collider2D* c : colliders) {
            const Box b = DesignBounds(*c);
            box.Add({b.left, b.top});
            box.Add({b.right, b.bottom});
        }
        shape = "its collider";
    }
    const std::string where = OutsidePlayArea(box);
    if (where.empty())
        return;
    out.push_back(
        name + ": object '" + PathOf(o) + "' (field 'position'): " + reason + "; " + shape +
        Format(" spans x %.0f..%.0f, y %.0f..%.0f design px", box.left, box.right, box.top, box.bottom) +
        ": " + where);
}

void CheckFit(const std::string& name, const GameObject& o, const engine::Text& text,
              const std::string& shown, const std::string& language, const engine::TextLayout& layout,
              std::vector<std::string>& out) {
    const auto* rt = dynamic_cast<const engine::RectTransform*>(o.transform());
    if (!rt || shown.empty())
        return;
    const Box b = DesignRect(*rt);
    const glm::vec2 box{b.right - b.left, b.bottom - b.top};
    const engine::TextStyle style = text.Style(1.0f);
    const glm::vec2 needs = layout.Measure(shown, style, style.wrap ? box.x : 0.0f);
    constexpr float kSlack = 0.5f; // rounding of glyph advances
    if (needs.x > box.x + kSlack || needs.y > box.y + kSlack) {
        const std::string field = language.empty() ? "field 'text'" : "field 'key', " + language;
        out.push_back(
            name + ": object '" + PathOf(o) + "' (Text, " + field + "): \"" + shown + "\" at fontSize " +
            std::to_string(text.fontSize) +
            Format(" needs %.0f x %.0f design px, its box is %.0f x %.0f", needs.x, needs.y, box.x, box.y));
    }
}

// Numbers and signs ("3", "+", "1/2") read the same in every language; a letter of any script
// (a byte past ASCII included) makes a text a player reads.
bool HasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalpha(byte);
    });
}

// A text is looked up in every language and measured as each shows it: a missing entry shows the
// English text, which is measured in its place.
void CheckText(const std::string& name, const GameObject& o, const engine::TextLayout& layout,
               const LevelCheck::Tables& tables, std::vector<std::string>& out, bool keysOnly = false) {
    const auto* text = o.GetComponent<engine::Text>();
    if (!text || text->text.empty() || (keysOnly && text->key.empty()))
        return;
    if (tables.empty()) {
        CheckFit(name, o, *text, text->text, "", layout, out);
        return;
    }
    const std::string where = name + ": object '" + PathOf(o) + "' (Text, field 'key'): ";
    if (text->key.empty()) {
        if (HasWords(text->text)) {
            out.push_back(where + "\"" + text->text + "\" has no key of the string tables (assets/strings)");
        }
        CheckFit(name, o, *text, text->text, "", layout, out);
        return;
    }
    auto english = tables.find("en");
    for (const auto& [language, entries] : tables) {
        const std::string* shown = &text->text;
        if (auto entry = entries.find(text->key); entry != entries.end()) {
            shown = &entry->second;
        } else {
            out.push_back(where + "'" + text->key + "' is missing from the " + language +
                          " table (assets/strings/" + language + "); the English text shows");
            if (english != tables.end()) {
                if (auto en = english->second.find(text->key); en != english->second.end())
                    shown = &en->second;
            }
        }
        CheckFit(name, o, *text, *shown, language, layout, out);
    }
}

// A piece of the screen needs its part: a text of the level that holds its word, or a screen object.
void CheckScreenPiece(const std::string& name, const GameObject& o, std::vector<std::string>& out) {
    for (const ScreenPiece* piece : o.GetComponents<ScreenPiece>()) {
        const std::string where = name + ": object '" + PathOf(o) + "' (ScreenPiece, field ";
        if (!piece->text && piece->screenObject.empty()) {
            out.push_back(where +
                          "'screenObject'): neither a text nor a screen object to take the piece from");
        } else if (piece->text && !piece->word.empty() &&
                   piece->text->text.find(piece->word) == std::string::npos) {
            out.push_back(where + "'word'): \"" + piece->word + "\" is not in the text \"" +
                          piece->text->text + "\"");
        }
    }
}

// An opaque backdrop is baked at the part of the design screen it shows: drawn unscaled with its
// corners on whole design pixels, the renderer copies it; a fraction of a pixel off and it is
// resampled every frame (and continued by a sliver past the edge it misses).
void CheckBackdrop(const std::string& name, const GameObject& o, std::vector<std::string>& out) {
    const auto* renderer = o.GetComponent<engine::SpriteRenderer>();
    const engine::Material* material = renderer ? renderer->activeMaterial() : nullptr;
    const engine::Sprite* sprite = renderer ? renderer->sprite.get() : nullptr;
    if (!material || material->blend != engine::BlendMode::Opaque || !sprite) {
        return;
    }
    const engine::Bounds b = renderer->bounds();
    const glm::vec2 lo = WorldToDesign({b.min.x, b.max.y, 0});
    const glm::vec2 hi = WorldToDesign({b.max.x, b.min.y, 0});
    const auto whole = [](float v) { return std::abs(v - std::round(v)) <= 1e-2f; };
    const glm::vec2 size = hi - lo;
    const glm::vec2 pixels(sprite->rect().w, sprite->rect().h);
    if (!whole(lo.x) || !whole(lo.y) || std::abs(size.x - pixels.x) > 1e-2f ||
        std::abs(size.y - pixels.y) > 1e-2f) {
        out.push_back(
            name + ": object '" + PathOf(o) + "' (SpriteRenderer, field 'position'): " +
            Format("the opaque backdrop is drawn at (%.3f, %.3f), %.2f x %.2f design pixels, for an "
                   "image of %.0f x %.0f: expected whole pixels, unscaled",
                   lo.x, lo.y, size.x, size.y, pixels.x, pixels.y));
    }
}

} // namespace

LevelCheck::LevelCheck(int cutLayers, engine::FontChain& fonts, Tables tables)
    : cutLayers_(cutLayers), fonts_(fonts), tables_(std::move(tables)) {}

std::vector<std::string> LevelCheck::CheckTemplate(const std::string& path) const {
    std::shared_ptr<engine::Prefab> prefab;
    std::vector<std::string> errors;
    {
        engine::LogCapture log;
        prefab = engine::Resources::Load<engine::Prefab>(path);
        errors = log.Errors();
    }
    if (!prefab) {
        errors.push_back("the template does not load");
        return {path + ": " + errors.front()};
    }
    return CheckTree(path, prefab->root(), errors);
}

std::vector<std::string> LevelCheck::CheckTexts(const std::string& name, const GameObject& root) const {
    std::vector<std::string> out;
    const engine::TextLayout layout(fonts_);
    Walk(root, [&](const GameObject& o) { CheckText(name, o, layout, tables_, out, true); });
    return out;
}

std::vector<std::string> LevelCheck::CheckTree(const std::string& name, GameObject& root,
                                               const std::vector<std::string>& loadErrors) const {
    std::vector<std::string> out;
    for (const std::string& error : loadErrors) {
        out.push_back(name + ": the loader reported: " + error);
    }
    PutInPlayPose(root);
    const engine::TextLayout layout(fonts_);
    Walk(root, [&](const GameObject& o) {
        CheckHand(name, o, out);
        CheckTouchTarget(name, o, root, cutLayers_, out);
        CheckText(name, o, layout, tables_, out);
        CheckScreenPiece(name, o, out);
        CheckBackdrop(name, o, out);
    });
    return out;
}

} // namespace game::test
