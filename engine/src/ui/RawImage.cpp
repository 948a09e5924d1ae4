/*
 * Draws a texture over the element's rectangle as one alpha-blended quad, with uvRect choosing the
 * part shown. The texture in runtime_ takes precedence over the assigned one.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

void RawImage::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("texture", texture);
    v.Field("uvRect", uvRect);
}

void RawImage::Draw(UiDrawContext& context) {
    if (!context.list || !rectTransform()) {
        return;
    }
    const Texture* t = runtime_.get();
    if (!t && texture) {
        t = context.device ? texture->GetTexture(*context.device) : nullptr;
        // An assigned texture that is not available draws nothing; with none assigned, the quad is
        // drawn untextured.
        if (!t) {
            return;
        }
    }
    // uvRect is measured from the image's bottom-left; draw lists take v from the top.
    const glm::vec2 uvMin(uvRect.x, 1.0f - (uvRect.y + uvRect.w));
    const glm::vec2 uvMax(uvRect.x + uvRect.z, 1.0f - uvRect.y);
    context.list->AddQuad(TargetCorners(context, rectTransform()->rect()), uvMin, uvMax,
                          context.Bytes(drawColor()), {t, BlendMode::Alpha, context.clip}, context.key);
}

} // namespace engine
