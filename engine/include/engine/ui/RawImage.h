#pragma once

#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {

class Texture;

// A whole texture (an image file, or a texture made at run time such as a render target) drawn
// over the rectangle, showing the part uvRect = (x, y, width, height) in 0..1 of the image,
// measured from its bottom-left; a uv rect past 0..1 repeats the texture.
class RawImage : public Graphic {
public:
    // The image file; ignored while a run-time texture is set.
    Asset<Sprite> texture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Reflect(FieldVisitor& v) override;
    void Draw(UiDrawContext& context) override;

    void SetTexture(std::shared_ptr<Texture> runtime) { runtime_ = std::move(runtime); }
    const std::shared_ptr<Texture>& runtimeTexture() const { return runtime_; }

private:
    std::shared_ptr<Texture> runtime_;
};

} // namespace engine
