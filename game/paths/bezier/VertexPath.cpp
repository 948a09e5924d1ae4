/*
 * Measures a polyline and converts between travelled distance and position on it. Both public
 * constructors end in MeasureLengths, whose running totals let GetPointAtTime find its segment by
 * binary search and let the closest-point query turn a segment position back into a time. Lengths
 * and searches work in local coordinates; the transform is applied only to incoming and outgoing
 * world points, so moving it needs no new measurement.
 */
#include "game/paths/bezier/VertexPath.h"

#include "game/paths/bezier/BezierPath.h"
#include "game/paths/bezier/PathSplitter.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace game {

VertexPath::VertexPath(const BezierPath& path, float maxAngleError, float minVertexDistance, float accuracy,
                       engine::Transform* transform)
    : VertexPath(PathSplitter::SplitByAngleError(path, maxAngleError, minVertexDistance, accuracy),
                 transform) {}

VertexPath::VertexPath(std::vector<glm::vec3> localPoints, engine::Transform* transform)
    : localPoints_(std::move(localPoints)), transform_(transform) {
    MeasureLengths();
}

// Segments of length 3 and 4 give the running totals 0, 3, 7 and a length of 7. The points do not
// change after construction, so one pass is enough.
void VertexPath::MeasureLengths() {
    cumulativeLengths_.assign(localPoints_.size(), 0.0f);
    for (size_t i = 1; i < localPoints_.size(); ++i) {
        cumulativeLengths_[i] =
            cumulativeLengths_[i - 1] + glm::distance(localPoints_[i - 1], localPoints_[i]);
    }
    length_ = cumulativeLengths_.empty() ? 0.0f : cumulativeLengths_.back();
}

glm::vec3 VertexPath::ToWorld(const glm::vec3& local) const {
    const engine::Transform* t = transform_.get();
    return t ? t->TransformPoint(local) : local;
}

glm::vec3 VertexPath::GetPoint(int index) const {
    return ToWorld(localPoints_[static_cast<size_t>(index)]);
}

glm::vec3 VertexPath::GetPointAtTime(float time) const {
    if (localPoints_.empty())
        return glm::vec3(0.0f);
    // Covers a single point and points that all coincide, for which no time can be told from
    // another.
    if (length_ <= 0.0f)
        return ToWorld(localPoints_.front());
    const float distance = std::clamp(time, 0.0f, 1.0f) * length_;
    // Finds the first point beyond the distance. The first total is 0 and the distance is not
    // negative, so the index is at least 1 and i - 1 is valid. With totals 0, 3, 7 and time 0.5
    // the distance is 3.5, i is 2 and f is 0.5 / 4 = 0.125.
    const auto after = std::upper_bound(cumulativeLengths_.begin(), cumulativeLengths_.end(), distance);
    // At time 1 no total exceeds the distance, so the last point is returned directly.
    if (after == cumulativeLengths_.end())
        return ToWorld(localPoints_.back());
    const size_t i = static_cast<size_t>(after - cumulativeLengths_.begin());
    const float span = cumulativeLengths_[i] - cumulativeLengths_[i - 1];
    const float f = span > 0.0f ? (distance - cumulativeLengths_[i - 1]) / span : 0.0f;
    return ToWorld(localPoints_[i - 1] + (localPoints_[i] - localPoints_[i - 1]) * f);
}

float VertexPath::GetClosestTimeOnPath(const glm::vec3& worldPoint) const {
    const engine::Transform* t = transform_.get();
    return GetClosestTimeOnPathLocal(t ? t->InverseTransformPoint(worldPoint) : worldPoint);
}

float VertexPath::GetClosestTimeOnPathLocal(const glm::vec3& p) const {
    if (localPoints_.size() < 2 || length_ <= 0.0f)
        return 0.0f;
    float best = std::numeric_limits<float>::max();
    float bestDistance = 0.0f;
    for (size_t i = 0; i + 1 < localPoints_.size(); ++i) {
        const glm::vec3 a = localPoints_[i];
        const glm::vec3 ab = localPoints_[i + 1] - a;
        const float squared = glm::dot(ab, ab);
        // Projects p onto the segment and clamps to its ends; a segment of zero length counts as
        // its start point.
        const float f = squared > 0.0f ? std::clamp(glm::dot(p - a, ab) / squared, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 offset = a + ab * f - p;
        const float d = glm::dot(offset, offset);
        // Squared distances order the same as real ones and save a root. The strict comparison
        // keeps the earliest of equal candidates.
        if (d < best) {
            best = d;
            bestDistance = cumulativeLengths_[i] + f * (cumulativeLengths_[i + 1] - cumulativeLengths_[i]);
        }
    }
    return bestDistance / length_;
}

} // namespace game
