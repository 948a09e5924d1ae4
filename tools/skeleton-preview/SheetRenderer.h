#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontChain.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include "PreviewOptions.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Draws a skeleton posed at several animations and times as a sheet of pictures: one row per
// animation, one column per time, every picture at the same scale so that poses compare.
class SheetRenderer {
public:
    explicit SheetRenderer(std::shared_ptr<const engine::SkeletonData> data);

    // Poses, draws and saves options.output; false (logged) when an animation or the skin is
    // unknown, the device cannot be made, the file cannot be written, or an image was missing (the
    // picture is still saved, with the missing parts in magenta).
    bool Render(const PreviewOptions& options);

private:
    struct Cell {
        std::string animation;
        float time = 0;
        engine::SkeletonMesh mesh;
        std::vector<glm::vec2> bonePositions;
        std::vector<int> boneParents;
    };
    struct Frame {
        glm::vec2 min{0}, max{0}; // skeleton-space box every cell fits in
        float scale = 1;          // pixels per skeleton unit
    };

    bool PoseCells(const PreviewOptions& options);
    void Pose(const PreviewOptions& options, Cell& cell) const;
    Frame FitCells(const PreviewOptions& options) const;
    void DrawCell(const Cell& cell, glm::vec2 origin, const Frame& frame, const PreviewOptions& options);
    void DrawBackground(glm::vec2 origin, const Frame& frame, const PreviewOptions& options);
    void DrawLabel(const Cell& cell, glm::vec2 origin, const PreviewOptions& options);
    void DrawLine(glm::vec2 from, glm::vec2 to, float width, glm::u8vec4 color);
    void DrawRect(glm::vec2 topLeft, glm::vec2 size, glm::u8vec4 color);
    const engine::Texture* TextureFor(const std::string& image);

    std::shared_ptr<const engine::SkeletonData> data_;
    std::vector<Cell> cells_;
    int columns_ = 1;
    std::unique_ptr<engine::RenderDevice> device_;
    engine::DrawList drawList_;
    // Declared after the device so they go first; the atlas' pages are textures of the device.
    std::unique_ptr<engine::FontChain> fonts_;
    std::unique_ptr<engine::GlyphAtlas> atlas_;
    std::map<std::string, std::unique_ptr<engine::Texture>> textures_;
    int order_ = 0; // submission order within the sheet
    int missingImages_ = 0;
};
