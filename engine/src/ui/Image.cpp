/*
 * Draws a sprite or a plain coloured rectangle into the UI draw list. Draw resolves the texture
 * and picks one of four paths: simple, sliced, linear fill or radial fill. Apart from the sliced
 * path, these start from BasePatch, which pairs a local rectangle with its texture coordinates.
 * Local y points up while v runs down from the top, so each path has to flip one against the
 * other. The draw methods use the rect transform, and DrawSliced the sprite, without testing them,
 * so they depend on the checks made in Draw.
 */
#include "engine/ui/Image.h"

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

const EnumInfo& EnumNames(ImageType) {
    static const EnumInfo info{{{"Simple", int(ImageType::Simple)},
                                {"Sliced", int(ImageType::Sliced)},
                                {"Filled", int(ImageType::Filled)}}};
    return info;
}

const EnumInfo& EnumNames(FillMethod) {
    static const EnumInfo info{{{"Horizontal", int(FillMethod::Horizontal)},
                                {"Vertical", int(FillMethod::Vertical)},
                                {"Radial360", int(FillMethod::Radial360)}}};
    return info;
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("sprite", sprite);
    v.Field("imageType", imageType);
    v.Field("fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillAmount", fillAmount);
    v.Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
}

void Image::SetNativeSize() {
    // The size is taken from the sprite's rect; without a sprite or a rect transform the element
    // keeps the size it has.
    if (sprite && rectTransform()) {
        const IntRect& r = sprite->rect();
        rectTransform()->SetSize({float(r.w), float(r.h)});
    }
}

namespace {

// The drawn part of an image: where it goes in local space and which part of the texture it shows.
struct Patch {
    Rect rect;
    glm::vec2 uvMin{0.0f}; // top-left
    glm::vec2 uvMax{1.0f}; // bottom-right
};

// Gives the largest centred rectangle inside r that has the sprite's proportions. A square sprite
// in a 200 by 100 rectangle has aspect 1 against 2, so the width drops to 100. An empty sprite or
// rectangle returns r unchanged, which keeps the divisions away from zero.
Rect AspectFit(const Rect& r, glm::vec2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width() <= 0 || r.height() <= 0) {
        return r;
    }
    const float aspect = spriteSize.x / spriteSize.y;
    glm::vec2 size = r.size();
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    const glm::vec2 c = r.center();
    return {c - size * 0.5f, c + size * 0.5f};
}

// The texture coordinate of a local point of the patch.
glm::vec2 UvAt(const Patch& p, glm::vec2 local) {
    // f is the fraction from the bottom-left corner, so f.y = 0 must give uvMax.y, the bottom of
    // the texture part. The floor of 1e-6 avoids dividing by zero in an empty patch.
    const glm::vec2 f = (local - p.rect.min) / glm::max(p.rect.size(), glm::vec2(1e-6f));
    return {p.uvMin.x + (p.uvMax.x - p.uvMin.x) * f.x, p.uvMax.y + (p.uvMin.y - p.uvMax.y) * f.y};
}

} // namespace

void Image::Draw(UiDrawContext& context) {
    if (!context.list || !rectTransform()) {
        return;
    }
    const Texture* texture = nullptr;
    if (sprite) {
        texture = context.device ? sprite->GetTexture(*context.device) : nullptr;
        // A sprite whose texture is not available draws nothing. Going on with a null texture
        // would show a flat rectangle, which is meant for images that have no sprite.
        if (!texture) {
            return;
        }
    }
    if (imageType == ImageType::Filled) {
        if (fillMethod == FillMethod::Radial360) {
            DrawFilledRadial(context, texture);
        } else {
            DrawFilledLinear(context, texture);
        }
    } else if (imageType == ImageType::Sliced && sprite && sprite->sliced()) {
        DrawSliced(context, texture);
    } else {
        DrawSimple(context, texture);
    }
}

namespace {

Patch BasePatch(const Image& image, const Rect& rect) {
    Patch p{rect};
    // Without a sprite the patch keeps the whole rectangle and the full 0 to 1 texture range, and
    // preserveAspect has no effect.
    if (image.sprite) {
        p.uvMin = image.sprite->uvMin();
        p.uvMax = image.sprite->uvMax();
        if (image.preserveAspect) {
            p.rect = AspectFit(rect, {float(image.sprite->rect().w), float(image.sprite->rect().h)});
        }
    }
    return p;
}

} // namespace

void Image::DrawSimple(UiDrawContext& context, const Texture* texture) {
    const Patch p = BasePatch(*this, rectTransform()->rect());
    const glm::u8vec4 color = context.Bytes(drawColor());
    // A plain rectangle (no sprite, or one of a single colour) that nothing shows through is drawn
    // opaque: a screen's own background then hides what is drawn under it.
    const bool plain = texture == nullptr || (texture->plainColor() && texture->plainColor()->a == 255);
    const BlendMode blend = plain && color.a == 255 ? BlendMode::Opaque : BlendMode::Alpha;
    context.list->AddQuad(TargetCorners(context, p.rect), p.uvMin, p.uvMax, color,
                          {texture, blend, context.clip}, context.key);
}

// Crops the quad instead of squeezing it: the rectangle is cut to the filled part and the texture
// coordinates are cut to match. With a left edge at 0, a width of 200 and an amount of 0.25,
// origin 0 draws from 0 to 50 and shows the left quarter of the texture part. Origin 1 fills from
// the right or the top; other values fill from the left or the bottom.
void Image::DrawFilledLinear(UiDrawContext& context, const Texture* texture) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    Patch p = BasePatch(*this, rectTransform()->rect());
    // The uncut patch is kept because UvAt has to measure against it; measured against the cropped
    // one, the coordinates would span the full range again.
    const Patch whole = p;
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1) {
            p.rect.min.x = whole.rect.max.x - whole.rect.width() * amount;
        } else {
            p.rect.max.x = whole.rect.min.x + whole.rect.width() * amount;
        }
    } else if (fillOrigin == 1) {
        p.rect.min.y = whole.rect.max.y - whole.rect.height() * amount;
    } else {
        p.rect.max.y = whole.rect.min.y + whole.rect.height() * amount;
    }
    const glm::vec2 uvTopLeft = UvAt(whole, {p.rect.min.x, p.rect.max.y});
    const glm::vec2 uvBottomRight = UvAt(whole, {p.rect.max.x, p.rect.min.y});
    context.list->AddQuad(TargetCorners(context, p.rect), uvTopLeft, uvBottomRight,
                          context.Bytes(drawColor()), {texture, BlendMode::Alpha, context.clip}, context.key);
}

void Image::DrawFilledRadial(UiDrawContext& context, const Texture* texture) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    const Patch p = BasePatch(*this, rectTransform()->rect());
    const glm::vec2 c = p.rect.center();
    const glm::vec2 half = p.rect.size() * 0.5f;
    if (half.x <= 0 || half.y <= 0) {
        return;
    }
    constexpr float kPi = 3.14159265f;
    // Origins 0 to 3 start at the top, right, bottom and left. Values outside that range are
    // clamped to the nearest.
    const float startAngles[4] = {kPi / 2, 0.0f, -kPi / 2, kPi};
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise sweep counts down.
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;

    // The boundary is straight between corners, so the sweep's end points and the corners it
    // passes make an exact fan.
    std::vector<float> steps{0.0f, sweep};
    for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y),
                             glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y)}) {
        float s = dir * (std::atan2(corner.y, corner.x) - start);
        // Wraps the corner's distance along the sweep into 0 to 2 pi. fmod keeps the sign of its
        // argument, hence the added turn before the second call. Clockwise from the top of a
        // square, the top-left corner gives -pi/4, which becomes 7 pi/4, so it is reached only
        // when more than 7/8 is filled.
        s = std::fmod(std::fmod(s, 2 * kPi) + 2 * kPi, 2 * kPi);
        if (s > 0 && s < sweep) {
            steps.push_back(s);
        }
    }
    std::sort(steps.begin(), steps.end());

    const glm::u8vec4 color = context.Bytes(drawColor());
    auto vertex = [&](glm::vec2 local) {
        return Vertex{context.ToTarget(transform()->TransformPoint({local, 0.0f})), color, UvAt(p, local)};
    };
    std::vector<Vertex> vertices{vertex(c)};
    std::vector<uint32_t> indices;
    for (float s : steps) {
        const float a = start + dir * s;
        const glm::vec2 d(std::cos(a), std::sin(a));
        // Distance from the centre to the edge: the nearer of the vertical and horizontal sides
        // along this direction. For half sizes 100 and 50 at 45 degrees these are about 141.4 and
        // 70.7, so the point is (50, 50). A component near zero never meets its side and counts as
        // infinitely far.
        const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY,
                                 std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY);
        vertices.push_back(vertex(c + d * t));
        // Vertex 0 is the centre, so a triangle needs two edge points before it can close. A full
        // circle has both end points and four corners, which makes five triangles.
        if (vertices.size() > 2) {
            const auto n = static_cast<uint32_t>(vertices.size());
            indices.insert(indices.end(), {0u, n - 2, n - 1});
        }
    }
    context.list->AddTriangles(vertices, indices, {texture, BlendMode::Alpha, context.clip}, context.key);
}

void Image::DrawSliced(UiDrawContext& context, const Texture* texture) {
    const Rect r = rectTransform()->rect();
    const glm::vec4 border = sprite->border(); // left, bottom, right, top in pixels
    const glm::vec2 texSize = glm::max(glm::vec2(sprite->textureSize()), glm::vec2(1.0f));
    // Borders wider than the rectangle shrink together so they still meet.
    const float fitX = std::min(1.0f, r.width() / std::max(border.x + border.z, 1e-6f));
    const float fitY = std::min(1.0f, r.height() / std::max(border.y + border.w, 1e-6f));
    const float xs[4] = {r.min.x, r.min.x + border.x * fitX, r.max.x - border.z * fitX, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + border.y * fitY, r.max.y - border.w * fitY, r.max.y};
    const glm::vec2 uvMin = sprite->uvMin(), uvMax = sprite->uvMax();
    // The texture borders are not scaled by fitX or fitY, so in a small rectangle the corners are
    // squeezed and not cropped.
    const float us[4] = {uvMin.x, uvMin.x + border.x / texSize.x, uvMax.x - border.z / texSize.x, uvMax.x};
    // Runs from the bottom up like ys, which is why it starts at uvMax.y.
    const float vs[4] = {uvMax.y, uvMax.y - border.y / texSize.y, uvMin.y + border.w / texSize.y, uvMin.y};

    const glm::u8vec4 color = context.Bytes(drawColor());
    std::vector<Vertex> vertices;
    // Builds a 4 by 4 grid, row by row from the bottom, so vertex j * 4 + i has its right
    // neighbour at + 1 and the one above at + 4.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            vertices.push_back(
                {context.ToTarget(transform()->TransformPoint({xs[i], ys[j], 0.0f})), color, {us[i], vs[j]}});
        }
    }
    // An empty or inverted middle is ruled out first. MiddleIsPlain also rejects a null texture,
    // so the plainMiddle access further down has a value to read.
    const bool plainMiddle = xs[1] < xs[2] && ys[1] < ys[2] && MiddleIsPlain(texture, us, vs);
    // Each cell is its own quad: an upright one is copied as a rectangle by the software renderer
    // (the corners at their own size), where a mesh of them would be drawn as triangles.
    const uint32_t quad[6] = {0, 1, 3, 0, 3, 2};
    for (uint32_t j = 0; j < 3; ++j) {
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t a = j * 4 + i;
            if (!(plainMiddle && i == 1 && j == 1)) {
                const Vertex cell[4] = {vertices[a], vertices[a + 1], vertices[a + 4], vertices[a + 5]};
                context.list->AddTriangles(cell, quad, {texture, BlendMode::Alpha, context.clip},
                                           context.key);
            }
        }
    }
    if (plainMiddle) {
        // These four go round the cell's outline, as the indices in DrawPlainMiddle expect, unlike
        // the row order used for the other cells.
        DrawPlainMiddle(context, {vertices[5], vertices[6], vertices[10], vertices[9]},
                        texture->plainMiddle()->color);
    }
}

// Whether the middle cell (with a texel around it, which filtering reads) lies in the image's box
// of one colour.
bool Image::MiddleIsPlain(const Texture* texture, const float us[4], const float vs[4]) {
    if (texture == nullptr || !texture->plainMiddle()) {
        return false;
    }
    const glm::vec4 box = texture->plainMiddle()->uv;
    const glm::vec2 texel(1.0f / float(texture->width()), 1.0f / float(texture->height()));
    // The min and max are needed because vs falls as its index rises.
    const float u0 = std::min(us[1], us[2]) - texel.x, u1 = std::max(us[1], us[2]) + texel.x;
    const float v0 = std::min(vs[1], vs[2]) - texel.y, v1 = std::max(vs[1], vs[2]) + texel.y;
    return box.x <= u0 && u1 <= box.z && box.y <= v0 && v1 <= box.w;
}

// The middle as plain colour: filled, not stretched, and opaque when nothing of it shows through.
void Image::DrawPlainMiddle(UiDrawContext& context, std::array<Vertex, 4> corners, glm::u8vec4 plain) {
    for (Vertex& v : corners) {
        // With no texture bound, the plain colour has to be multiplied into the vertex colour. The
        // sum is done in 32 bits because 255 * 255 would overflow a byte; 128 times 128 gives
        // 16511 / 255 = 64.
        v.color = glm::u8vec4((glm::uvec4(v.color) * glm::uvec4(plain) + 127u) / 255u);
        v.uv = glm::vec2(0.0f);
    }
    const BlendMode blend = corners[0].color.a == 255 ? BlendMode::Opaque : BlendMode::Alpha;
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    context.list->AddTriangles(corners, indices, {nullptr, blend, context.clip}, context.key);
}

} // namespace engine
