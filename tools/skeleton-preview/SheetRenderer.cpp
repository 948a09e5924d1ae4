/*
 * Lays a skeleton out as a grid of posed pictures and saves it as one image. Render first turns
 * the options into cells, row by row, each holding a finished mesh and its bone positions, so
 * unknown names fail before a device is made. One frame is then fitted around all the cells, and
 * background, mesh and label are queued cell by cell in the draw list, which is flushed once
 * before the screenshot. A running order number shared by the drawing helpers keeps later shapes
 * above earlier ones. Textures are loaded on first use, and an image that cannot be had is counted
 * and drawn in a flat colour instead of stopping the sheet.
 */
#include "SheetRenderer.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonMeshBuilder.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Vertex.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;
using engine::Log;

namespace {

constexpr glm::u8vec4 kPaper{0xFF, 0xF8, 0xEC, 255};
constexpr glm::u8vec4 kStone{0xB8, 0xB8, 0xC8, 255};
constexpr glm::u8vec4 kInk{0x2B, 0x2D, 0x42, 255};
constexpr glm::u8vec4 kCoral{0xFF, 0x59, 0x5E, 255};
// Translucent, so overlapping parts without an image can still be told apart.
constexpr glm::u8vec4 kMissing{0xFF, 0x00, 0xFF, 160};
constexpr float kMargin = 12;

bool IsFile(const fs::path& path) {
    std::error_code ec;
    // The error_code overload returns false for a path that cannot be examined, where the other
    // overload would throw.
    return fs::is_regular_file(path, ec);
}

// An attachment image as the loader left it: resolved against the skeleton file's folder, so it
// points into the assets folder, where only the SVG source lies. Its PNG is the baked one at the
// same path below the baked folder.
std::string ResolveImage(const std::string& image) {
    // The suffix is appended, not swapped: "rig/eye" is tried as "rig/eye" and then as
    // "rig/eye.png".
    for (const fs::path& candidate : {fs::path(image), fs::path(image + ".png")}) {
        if (IsFile(candidate)) {
            return candidate.string();
        }
    }
    std::error_code ec;
    // Both paths are made absolute and freed of "." and ".." by text alone, so they compare
    // correctly even though no such image exists on disk. With the root /a/assets,
    // /a/assets/rigs/../art/eye becomes art/eye.
    fs::path absolute = fs::absolute(image, ec).lexically_normal();
    fs::path root = fs::absolute(engine::Assets::Root(), ec).lexically_normal();
    fs::path relative = absolute.lexically_relative(root);
    // A relative path starting with ".." lies outside the assets folder, and an empty one means
    // that the two paths share no root, such as different drives. Both fall through to a lookup by
    // the unchanged name.
    if (!relative.empty() && *relative.begin() != "..") {
        return engine::Assets::Resolve(relative.generic_string(), {".png"});
    }
    return engine::Assets::Resolve(image, {".png"});
}

} // namespace

SheetRenderer::SheetRenderer(std::shared_ptr<const engine::SkeletonData> data) : data_(std::move(data)) {}

// Needs a fresh renderer for each call, because cells_, order_ and missingImages_ carry over.
// PoseCells has to come first: it sets columns_ and fills cells_, from which the number of rows
// and the size of the target follow.
bool SheetRenderer::Render(const PreviewOptions& options) {
    if (!PoseCells(options)) {
        return false;
    }
    int rows = static_cast<int>(cells_.size()) / columns_;
    engine::RenderDevice::Config config;
    config.headless = true;
    config.width = columns_ * options.cellWidth;
    config.height = rows * options.cellHeight;
    config.title = "skeleton_preview";
    device_ = engine::RenderDevice::Create(config);
    if (!device_) {
        return false;
    }
    fonts_ = std::make_unique<engine::FontChain>();
    atlas_ = std::make_unique<engine::GlyphAtlas>(*device_, *fonts_);
    Frame frame = FitCells(options);
    device_->Clear(kPaper);
    // Cells lie row by row, so with 4 columns cell 6 lands in column 2 of row 1, counting from 0.
    // Background, mesh and label are queued in that order so that the text ends up on top.
    for (size_t i = 0; i < cells_.size(); ++i) {
        int column = static_cast<int>(i) % columns_;
        int row = static_cast<int>(i) / columns_;
        glm::vec2 origin(column * options.cellWidth, row * options.cellHeight);
        DrawBackground(origin, frame, options);
        DrawCell(cells_[i], origin, frame, options);
        DrawLabel(cells_[i], origin, options);
    }
    drawList_.Flush(*device_);
    bool saved = device_->SaveScreenshot(options.output);
    // The count is complete only now, since TextureFor raises it while the cells are drawn. It
    // counts distinct image names, not the parts that use them.
    if (saved && missingImages_ > 0) {
        Log::Error("Saved {0}, but {1} image(s) were missing (drawn in magenta)", options.output,
                   missingImages_);
        saved = false;
    } else if (saved) {
        Log::Info("Saved {0} ({1} x {2} px, {3} px per unit; poses span x {4} .. {5}, y {6} .. {7} units)",
                  options.output, config.width, config.height, frame.scale, frame.min.x, frame.max.x,
                  frame.min.y, frame.max.y);
    }
    // The queued draws point at these textures, so they are released only after the flush and the
    // screenshot, while the device still exists.
    atlas_.reset();
    textures_.clear();
    return saved;
}

// Checks the names and fills cells_ row by row. Without times, options.frames must be at least 1,
// because Render divides by columns_.
bool SheetRenderer::PoseCells(const PreviewOptions& options) {
    std::vector<std::string> animations = options.animations;
    if (animations.empty()) {
        for (const engine::Animation& animation : data_->animations) {
            animations.push_back(animation.name);
        }
    }
    if (animations.empty()) {
        animations.push_back(""); // the set-up pose
    }
    if (!options.mixFrom.empty() && !data_->FindAnimation(options.mixFrom)) {
        Log::Error("{0}: no animation \"{1}\"", data_->source, options.mixFrom);
        return false;
    }
    if (!options.skin.empty() && !data_->FindSkin(options.skin)) {
        Log::Error("{0}: no skin \"{1}\"", data_->source, options.skin);
        return false;
    }
    columns_ = options.times.empty() ? options.frames : static_cast<int>(options.times.size());
    for (size_t row = 0; row < animations.size(); ++row) {
        const std::string& name = animations[row];
        const engine::Animation* animation = name.empty() ? nullptr : data_->FindAnimation(name);
        if (!name.empty() && !animation) {
            Log::Error("{0}: no animation \"{1}\"", data_->source, name);
            return false;
        }
        float duration = animation ? animation->duration : 0;
        Log::Info("row {0}: {1} ({2} s)", row + 1, name.empty() ? "set-up pose" : name, duration);
        for (int column = 0; column < columns_; ++column) {
            // The reference holds until the next emplace_back; Pose fills this cell without
            // growing cells_.
            Cell& cell = cells_.emplace_back();
            cell.animation = name;
            // Given times are used as they are, even past the animation's end. Otherwise the
            // columns include both ends: 5 columns over 2 s give 0, 0.5, 1, 1.5 and 2 s. A single
            // column takes 0, which avoids dividing by zero.
            cell.time = !options.times.empty() ? options.times[static_cast<size_t>(column)]
                        : columns_ == 1
                            ? 0
                            : duration * static_cast<float>(column) / static_cast<float>(columns_ - 1);
            Pose(options, cell);
        }
    }
    return true;
}

// Builds a new skeleton and animation state for the cell, so no pose depends on the cells before
// it.
void SheetRenderer::Pose(const PreviewOptions& options, Cell& cell) const {
    engine::Skeleton skeleton(data_);
    if (!options.skin.empty()) {
        skeleton.SetSkin(options.skin);
    }
    skeleton.flipX = options.flipX;
    if (!cell.animation.empty()) {
        engine::AnimationState state(data_);
        // Without mixFrom there is nothing to fade from, so the mix is 0 and the animation shows
        // at full strength from its first moment.
        state.data().defaultMix = options.mixFrom.empty() ? 0 : options.mix;
        if (!options.mixFrom.empty()) {
            state.SetAnimation(0, options.mixFrom, true);
            // mixFrom runs before the switch, so cell.time counts from the switch. With a mix of
            // 0.2 s, a cell at 0.1 s shows the pose midway through the fade.
            state.Update(options.mixFromTime);
        }
        state.SetAnimation(0, cell.animation, false);
        state.Update(cell.time);
        state.Apply(skeleton);
    }
    // Has to follow Apply and precede the mesh and bone reads below, which use world positions.
    skeleton.UpdateWorldTransform();
    engine::SkeletonMeshBuilder::Build(skeleton, cell.mesh);
    for (const engine::Bone& bone : skeleton.bones()) {
        cell.bonePositions.push_back(bone.worldPosition());
        cell.boneParents.push_back(bone.parentIndex());
    }
}

// Uses one box for all cells, which keeps the scale and the ground line the same across the sheet.
// Bones count towards it even when they are not drawn.
SheetRenderer::Frame SheetRenderer::FitCells(const PreviewOptions& options) const {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Frame frame;
    frame.min = glm::vec2(kInf);
    frame.max = glm::vec2(-kInf);
    auto include = [&](glm::vec2 p) {
        frame.min = glm::min(frame.min, p);
        frame.max = glm::max(frame.max, p);
    };
    // It also keeps the box finite when a pose has neither mesh nor bones.
    include(glm::vec2(0)); // the skeleton's origin, where the ground line is drawn
    for (const Cell& cell : cells_) {
        std::for_each(cell.mesh.positions.begin(), cell.mesh.positions.end(), include);
        std::for_each(cell.bonePositions.begin(), cell.bonePositions.end(), include);
    }
    // At least one unit each way, so a flat or empty box does not divide by zero.
    glm::vec2 size = glm::max(frame.max - frame.min, glm::vec2(1));
    // The tighter direction wins: a 320 x 400 cell leaves 296 x 376 px inside the margins, so a
    // box of 200 x 400 units gets min(1.48, 0.94) = 0.94. A scale given in the options replaces
    // this, and poses may then reach beyond their cell.
    float fit =
        std::min((options.cellWidth - 2 * kMargin) / size.x, (options.cellHeight - 2 * kMargin) / size.y);
    frame.scale = options.scale > 0 ? options.scale : fit;
    return frame;
}

void SheetRenderer::DrawBackground(glm::vec2 origin, const Frame& frame, const PreviewOptions& options) {
    glm::vec2 cell(options.cellWidth, options.cellHeight);
    // This is where DrawCell's mapping puts skeleton y = 0, and the two must stay in step. With y
    // from -20 to 380, scale 0.94 and height 400, it is 200 + 180 * 0.94 = 369.2 px below the
    // cell's top.
    float groundY = origin.y + cell.y / 2 + ((frame.max.y + frame.min.y) / 2) * frame.scale;
    DrawRect({origin.x, groundY}, {cell.x, 2}, kStone);
    // Only the top and left edges are drawn; the neighbouring cells supply the others.
    DrawRect(origin, {cell.x, 1}, kStone);
    DrawRect(origin, {1, cell.y}, kStone);
}

void SheetRenderer::DrawLabel(const Cell& cell, glm::vec2 origin, const PreviewOptions& options) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f s", cell.time);
    std::string text = cell.animation.empty() ? std::string("set-up pose") : cell.animation + " " + time;
    // The set-up pose gets no prefix, as Pose ignores mixFrom for it. Other labels read like "idle
    // > walk 0.50 s".
    if (!options.mixFrom.empty() && !cell.animation.empty()) {
        text = options.mixFrom + " > " + text;
    }
    engine::TextStyle style;
    // A 320 px cell gives about 22.9; the limits take hold below 168 px and above 392 px.
    style.fontSize = std::clamp(options.cellWidth / 14.0f, 12.0f, 28.0f);
    style.wrap = false;
    engine::TextLayout layout(*fonts_);
    layout.Build(text, style, {0, 0});
    layout.AddTo(drawList_, *atlas_, origin + glm::vec2(6, 4), kInk, {0, order_++, 0});
}

// Maps the box's centre to the cell's centre and queues the mesh part by part, in the mesh's own
// order, so later parts cover earlier ones.
void SheetRenderer::DrawCell(const Cell& cell, glm::vec2 origin, const Frame& frame,
                             const PreviewOptions& options) {
    glm::vec2 centre = (frame.min + frame.max) / 2.0f;
    glm::vec2 cellCentre = origin + glm::vec2(options.cellWidth, options.cellHeight) / 2.0f;
    // Skeleton space is y up; the target is y down.
    auto toPixels = [&](glm::vec2 p) {
        return glm::vec2(cellCentre.x + (p.x - centre.x) * frame.scale,
                         cellCentre.y - (p.y - centre.y) * frame.scale);
    };
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const engine::SkeletonMesh::Part& part : cell.mesh.parts) {
        const engine::Texture* texture = TextureFor(part.attachment->image);
        vertices.clear();
        indices.clear();
        for (uint32_t v = part.firstVertex; v < part.firstVertex + part.vertexCount; ++v) {
            const engine::Color& c = cell.mesh.colors[v];
            engine::Vertex vertex;
            vertex.position = toPixels(cell.mesh.positions[v]);
            vertex.uv = cell.mesh.uvs[v];
            // Together with the white texture below, this fills the part's shape with the plain
            // missing colour.
            vertex.color = texture ? engine::Vertex::ColorBytes({c.r, c.g, c.b, c.a}) : kMissing;
            vertices.push_back(vertex);
        }
        for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
            // Mesh indices count from the start of the whole mesh, but only this part's vertices
            // are passed on. With firstVertex 8, the indices 8, 9, 10 become 0, 1, 2.
            indices.push_back(cell.mesh.indices[i] - part.firstVertex);
        }
        engine::DrawState state;
        state.texture = texture ? texture : &device_->whiteTexture();
        drawList_.AddTriangles(vertices, indices, state, {0, order_++, 0});
    }
    if (!options.drawBones) {
        return;
    }
    // Bones come after all the parts, so the artwork does not hide them. A bone without a parent
    // gets only its square.
    for (size_t b = 0; b < cell.bonePositions.size(); ++b) {
        glm::vec2 at = toPixels(cell.bonePositions[b]);
        if (int parent = cell.boneParents[b]; parent >= 0) {
            DrawLine(toPixels(cell.bonePositions[static_cast<size_t>(parent)]), at, 2, kCoral);
        }
        DrawRect(at - glm::vec2(3), glm::vec2(6), kInk);
    }
}

void SheetRenderer::DrawLine(glm::vec2 from, glm::vec2 to, float width, glm::u8vec4 color) {
    glm::vec2 along = to - from;
    float length = std::hypot(along.x, along.y);
    // A bone lying on its parent has no direction, and dividing by its length would give invalid
    // corners.
    if (length < 1e-3f) {
        return;
    }
    // Perpendicular to the line and half its width long: from (0, 0) to (10, 0) with width 2 it is
    // (0, 1), so the quad spans y -1 to 1.
    glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width / 2);
    engine::DrawState state;
    state.texture = &device_->whiteTexture();
    drawList_.AddQuad({from + side, to + side, to - side, from - side}, {0, 0}, {1, 1}, color, state,
                      {0, order_++, 0});
}

void SheetRenderer::DrawRect(glm::vec2 topLeft, glm::vec2 size, glm::u8vec4 color) {
    engine::DrawState state;
    state.texture = &device_->whiteTexture();
    glm::vec2 br = topLeft + size;
    drawList_.AddQuad({topLeft, glm::vec2(br.x, topLeft.y), br, glm::vec2(topLeft.x, br.y)}, {0, 0}, {1, 1},
                      color, state, {0, order_++, 0});
}

// Returns null when the image is missing or fails to load. The pointer belongs to textures_ and
// stays valid until Render clears the map.
const engine::Texture* SheetRenderer::TextureFor(const std::string& image) {
    auto found = textures_.find(image);
    if (found != textures_.end()) {
        return found->second.get();
    }
    std::string path = ResolveImage(image);
    std::unique_ptr<engine::Texture> texture;
    if (path.empty()) {
        ++missingImages_;
        Log::Error("{0}: image \"{1}\" not found (is the art baked?); drawn in magenta", data_->source,
                   image);
    } else {
        texture = engine::Texture::FromFile(*device_, path);
        missingImages_ += texture ? 0 : 1;
    }
    // Failures are stored as null too, so an image used in many cells is looked up, logged and
    // counted once.
    return textures_.emplace(image, std::move(texture)).first->second.get();
}
