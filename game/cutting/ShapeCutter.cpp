#include "game/cutting/ShapeCutter.h"

#include <stdexcept>

namespace game {

namespace {

constexpr float kVerticalRun = 0.01f;

} // namespace

ShapeCutter::InfiniteLine::InfiniteLine(glm::vec2 start, glm::vec2 end) {
    float dy = end.y - start.y;
    if (dy == 0) {
        a = 0;
        b = start.y;
        return;
    }
    float dx = end.x - start.x;
    if (dx == 0) {
        dx = kVerticalRun;
    }
    a = dy / dx;
    b = ((start.y + end.y) - (start.x + end.x) * a) * 0.5f;
}

float ShapeCutter::InfiniteLine::CrossingFraction(glm::vec2 p0, glm::vec2 p1) const {
    // The ends lie on different sides, so the heights differ and the fraction is within 0..1. This
    // meets the edge itself, exactly, even where the edge is vertical or nearly parallel to the line.
    float h0 = HeightAbove(p0);
    float h1 = HeightAbove(p1);
    return h0 / (h0 - h1);
}

ShapeCutter::CutResult ShapeCutter::CutShapeIntoTwo(glm::vec2 lineStart, glm::vec2 lineEnd,
                                                    std::span<const glm::vec2> shape) {
    InfiniteLine line(lineStart, lineEnd);
    CutResult result;
    int crossings = 0;
    const size_t n = shape.size();
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 previous = shape[i == 0 ? n - 1 : i - 1];
        glm::vec2 current = shape[i];
        if (line.DoesSegmentCross(previous, current)) {
            float t = line.CrossingFraction(previous, current);
            glm::vec2 meeting = previous + (current - previous) * t;
            result.firstSidePoints.push_back(meeting);
            result.secondSidePoints.push_back(meeting);
            ++crossings;
        }
        (line.IsPointBelow(current) ? result.firstSidePoints : result.secondSidePoints).push_back(current);
    }
    if (crossings > 2) {
        throw std::runtime_error(kNonConvexError);
    }
    return result;
}

} // namespace game
