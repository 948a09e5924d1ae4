#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/AdInfo.h"

#include "game/ads/Dimension.h"

#include <glm/vec2.hpp>

namespace engine {
class Canvas;
class GameObject;
class Image;
class RawImage;
class Text;
} // namespace engine

namespace game {

// A native ad card inside the game's own screens: picks one of the ad's images, fits it to the
// card's frame and registers the image and the ad-choices logo with the network.
class NativeAdsObject : public engine::Behaviour {
public:
    Dimension fitBg = Dimension::Width;
    glm::vec2 limitFitSize{0, 0}; // x limits the width, y the height; 0: no limit
    bool keepBgSize = false;      // when clear, the frame takes the fitted size
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::RawImage> image;
    engine::Ref<engine::Image> adchoice;
    engine::Ref<engine::GameObject> noAdCover;
    engine::Ref<engine::Text> txtHeadline; // the card's own headline; not written here
    engine::Ref<engine::Canvas> canvas;
    bool autoUseBgSize = false; // design time: take the frame's size as the limit once

    // The size of an image of width/height ratio `ratio` fitted by `rule` into `frame` within `limit`
    // (any other rule: `imageSize`, the image's own pixels).
    static glm::vec2 FitSize(Dimension rule, glm::vec2 frame, glm::vec2 limit, float ratio,
                             glm::vec2 imageSize);

    // Fills the card with `ad`, or shows its no-ad cover when there is none.
    void Parse(const engine::AdInfo* ad);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
};

} // namespace game
