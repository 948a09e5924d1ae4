/*
 * Builds the ads' interface from a few parts. Object makes a placed, empty element; Picture and
 * Label add an image or text to it, and the buttons, Card and Badge are put together from those.
 * The parent owns what is built, and the returned pointers only refer to it. Cover and PopIn work
 * on elements that already exist.
 */
#include "game/ads/AdUi.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/ads/HouseAd.h"
#include "game/core/TextKeys.h"
#include "game/widgets/UIButton.h"

#include <memory>

namespace game {

AdUi::Box AdUi::Box::Fill(float inset) {
    // With stretched anchors the size is added to the parent's, so an inset counts twice: inset 10
    // gives -20, and a 400 x 200 parent yields a centred 380 x 180 box.
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-2.0f * inset, -2.0f * inset}, {0.0f, 0.0f}};
}

AdUi::Box AdUi::Box::At(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    // Anchor and pivot are the same point, so `size` is the real size and `position` the offset
    // from that point of the parent. With anchor {0, 1}, position {20, -20} is 20 right of and 20
    // below the top-left corner.
    return {anchor, anchor, anchor, size, position};
}

engine::RectTransform* AdUi::Object(engine::Transform* parent, const std::string& name, const Box& box) {
    auto object = engine::GameObject::CreateDetached(name, std::make_unique<engine::RectTransform>());
    // The cast holds because the object was just created with a RectTransform.
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetAnchors(box.anchorMin, box.anchorMax);
    rect->SetPivot(box.pivot);
    rect->SetSizeDelta(box.size);
    rect->SetAnchoredPosition(box.position);
    // Attached last, so the element joins the tree with its layout already set. Ownership moves to
    // the parent and `object` is empty afterwards; `rect` stays valid as long as the child lives.
    parent->AttachChild(std::move(object));
    return rect;
}

engine::Image* AdUi::Picture(engine::Transform* parent, const std::string& name, const Box& box,
                             const std::string& sprite, engine::Color color, bool sliced) {
    auto* image = Object(parent, name, box)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    if (!sprite.empty()) {
        image->sprite.Assign(sprite); // a missing picture is reported by the resource store, once
    }
    if (sliced) {
        image->imageType = engine::ImageType::Sliced;
    }
    return image;
}

engine::Text* AdUi::Label(engine::Transform* parent, const std::string& name, const Box& box,
                          const std::string& text, int fontSize, engine::Color color, bool bold,
                          engine::TextAnchor alignment) {
    auto* label = Object(parent, name, box)->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    label->alignment = alignment;
    label->raycastTarget = false; // a label never hides the button under it
    return label;
}

engine::Text* AdUi::Label(engine::Transform* parent, const std::string& name, const Box& box,
                          const std::string& key, const std::string& english, int fontSize,
                          engine::Color color, bool bold, engine::TextAnchor alignment) {
    engine::Text* label = Label(parent, name, box, english, fontSize, color, bold, alignment);
    label->SetKey(key);
    return label;
}

UIButton* AdUi::Button(engine::Transform* parent, const std::string& name, const Box& box, Look look,
                       const std::string& labelKey, const std::string& label, int fontSize,
                       std::function<void()> onPress) {
    const char* sprite = look == Look::Primary     ? "art/ui/button_primary"
                         : look == Look::Secondary ? "art/ui/button_secondary"
                                                   : "art/ui/button_danger";
    engine::Image* face = Picture(parent, name, box, sprite);
    // The face's 6 px darker bottom edge: the label sits on the part above it.
    Box labelBox = Box::Fill();
    // Six units shorter with the centre raised by three: on a face 100 high the label runs from 6
    // to 100.
    labelBox.size = {0.0f, -6.0f};
    labelBox.position = {0.0f, 3.0f};
    Label(face->transform(), "Label", labelBox, labelKey, label, fontSize,
          look == Look::Primary ? kInk : kPaper, true);
    auto* button = face->gameObject()->AddComponent<UIButton>();
    button->onPress.AddListener(std::move(onPress));
    return button;
}

UIButton* AdUi::IconButton(engine::Transform* parent, const std::string& name, const Box& box,
                           const std::string& sprite, std::function<void()> onPress) {
    auto* button = Picture(parent, name, box, sprite)->gameObject()->AddComponent<UIButton>();
    button->onPress.AddListener(std::move(onPress));
    return button;
}

UIButton* AdUi::Card(engine::Transform* parent, const std::string& name, const HouseAd& house,
                     std::function<void()> onPress) {
    // The whole card is one button, so the picture, pill and badge on it give up their raycasts
    // and a press on them reaches the card.
    engine::Image* card = Picture(parent, name, Box::Fill(), "art/ads/card", engine::Color::White(), true);
    engine::Transform* t = card->transform();
    // Takes the upper 60% of the card less margins. On a card 1000 high the span is 600, the
    // height 568 and the centre 692, so it runs from 408 to 976, clear of the headline that ends
    // at 400.
    engine::Image* picture = Picture(t, "AdPicture", {{0, 0.4f}, {1, 1}, {0.5f, 0.5f}, {-32, -32}, {0, -8}},
                                     house.NativePicture({1200, 627}));
    // The box follows the card's shape, which need not match the 1200 x 627 picture.
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    Label(t, "AdHeadline", {{0, 0.22f}, {1, 0.4f}, {0.5f, 0.5f}, {-40, 0}, {0, 0}}, house.Key("headline"),
          house.headline, 44, kInk, true);
    // The pivot is on the bottom edge: on a card 1000 high the pill runs from 40 to 136, below the
    // headline that starts at 220.
    engine::Image* action =
        Picture(t, "AdAction", {{0.5f, 0.04f}, {0.5f, 0.04f}, {0.5f, 0}, {420, 96}, {0, 0}}, "art/ads/pill",
                kSun, true);
    action->raycastTarget = false;
    Label(action->transform(), "Label", Box::Fill(), house.Key("callToAction"), house.callToAction, 40, kInk,
          true);
    Badge(t, {20, -20}, 48)->raycastTarget = false;
    auto* button = card->gameObject()->AddComponent<UIButton>();
    button->onPress.AddListener(std::move(onPress));
    return button;
}

engine::Image* AdUi::Badge(engine::Transform* parent, glm::vec2 topLeft, float height) {
    // Width and font follow the height: at 48 the badge is 81.6 wide and its text size is 28, cut
    // down from 28.8.
    engine::Image* badge = Picture(parent, "AdBadge", Box::At({0, 1}, {height * 1.7f, height}, topLeft),
                                   "art/ads/pill", kSun, true);
    Label(badge->transform(), "Label", Box::Fill(), TextKeys::kAdBadge, "Ad", static_cast<int>(height * 0.6f),
          kInk, true);
    return badge;
}

void AdUi::Cover(engine::RectTransform* element, glm::vec2 min, glm::vec2 size) {
    // Anchors and pivot all go to the parent's bottom-left corner, which makes `min` the element's
    // own corner and `size` its real size. Under stretched anchors the parent's size would be
    // added.
    element->SetAnchors({0, 0}, {0, 0});
    element->SetPivot({0, 0});
    element->SetSizeDelta(size);
    element->SetAnchoredPosition(min);
}

void AdUi::PopIn(engine::Transform* transform, float seconds) {
    // An earlier tween on this transform would go on writing the scale against the new one.
    engine::Tweens::Kill(transform);
    transform->SetLocalScale(glm::vec3(0.9f, 0.9f, 1.0f));
    engine::Tweens::Scale(transform, glm::vec3(1.0f), seconds).SetEase(engine::Ease::OutQuad).SetUpdate(true);
}

} // namespace game
