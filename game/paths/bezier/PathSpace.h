#pragma once

namespace game {

// The space a Bezier path lives in: XY keeps every point on the plane z = 0 (the drawing plane of
// the curve lines), XYZ keeps points as they are given.
enum class PathSpace { XY, XYZ };

} // namespace game
