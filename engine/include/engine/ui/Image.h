#pragma once

#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Vertex.h"
#include "engine/ui/Graphic.h"

#include <array>

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
const EnumInfo& EnumNames(ImageType);
const EnumInfo& EnumNames(FillMethod);

// A sprite (or plain colour without one) stretched over the rectangle, tinted by color.
// Sliced keeps the sprite's border (in canvas units, one per sprite pixel) and stretches the
// middle. Filled shows fillAmount (0..1) of the image: Horizontal from the left (fillOrigin 0) or
// right (1), Vertical from the bottom (0) or top (1), Radial360 clockwise from the top (origin 0),
// right (1), bottom (2) or left (3); fillClockwise false turns the other way.
class Image : public Graphic {
public:
    Asset<Sprite> sprite;
    // Named imageType because "type" names the component in scene data.
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Shrinks the drawn image inside the rectangle to the sprite's aspect ratio.
    bool preserveAspect = false;

    void Reflect(FieldVisitor& v) override;
    void Draw(UiDrawContext& context) override;

    // Sizes the rect transform to the sprite's pixel size.
    void SetNativeSize();

private:
    void DrawSimple(UiDrawContext& context, const Texture* texture);
    void DrawSliced(UiDrawContext& context, const Texture* texture);
    static bool MiddleIsPlain(const Texture* texture, const float us[4], const float vs[4]);
    static void DrawPlainMiddle(UiDrawContext& context, std::array<Vertex, 4> corners, glm::u8vec4 plain);
    void DrawFilledLinear(UiDrawContext& context, const Texture* texture);
    void DrawFilledRadial(UiDrawContext& context, const Texture* texture);
};

} // namespace engine
