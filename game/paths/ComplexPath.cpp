/*
 * Rebuilds a smoothed path after its point list changes at the front, either by a point added or
 * by points already passed being dropped. Both operations hand the new list to CurveLineSmoother
 * and take over only the curves it returns.
 */
#include "game/paths/ComplexPath.h"

#include "game/paths/CurveLineSmoother.h"

namespace game {

void ComplexPath::AddPointToVertex(const glm::vec3& point) {
    tempArray.clear();
    tempArray.reserve(OriginalPoints.size() + 1);
    tempArray.push_back(point);
    tempArray.insert(tempArray.end(), OriginalPoints.begin(), OriginalPoints.end());
    ComplexPath rebuilt = CurveLineSmoother::GetBezierCurvePoints(tempArray, VertexTransform.get());
    Bezier = std::move(rebuilt.Bezier);
    Vertex = std::move(rebuilt.Vertex);
    OriginalPoints = tempArray;
}

ComplexPath ComplexPath::GetRemainingPath(engine::Transform* transform, const glm::vec3& atPos) const {
    const VertexPath measure = Vertex ? *Vertex : VertexPath(OriginalPoints, VertexTransform.get());
    const float t0 = measure.GetClosestTimeOnPath(atPos);
    ComplexPath result;
    result.VertexTransform = transform;
    size_t first = OriginalPoints.size();
    for (size_t i = 0; i < OriginalPoints.size(); ++i) {
        // The comparison is strict, so a point level with atPos is dropped. With point times 0,
        // 0.3, 0.6 and 1 and t0 at 0.3, the last two remain, too few for a curve. If no point is
        // later, `first` stays at the end and the result is empty.
        if (measure.GetClosestTimeOnPathLocal(OriginalPoints[i]) > t0) {
            first = i;
            break;
        }
    }
    result.OriginalPoints.assign(OriginalPoints.begin() + static_cast<std::ptrdiff_t>(first),
                                 OriginalPoints.end());
    if (result.OriginalPoints.size() >= 3) {
        ComplexPath rebuilt = CurveLineSmoother::GetBezierCurvePoints(result.OriginalPoints, transform);
        result.Bezier = std::move(rebuilt.Bezier);
        result.Vertex = std::move(rebuilt.Vertex);
    }
    return result;
}

} // namespace game
