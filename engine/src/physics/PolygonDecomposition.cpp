/*
 * Splits a simple polygon into convex pieces with a limited number of vertices. Decompose cleans
 * the path, turns it counter-clockwise and rejects outlines that are too small or cross
 * themselves. A convex outline within the limit is kept whole; others are cut into triangles by
 * ear clipping, which are then merged while the result stays convex and small enough. The helpers
 * work on lists of indices into the cleaned points, so shared edges can be matched exactly, and
 * they count on the counter-clockwise order.
 */
#include "PolygonDecomposition.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Compared with Turn, so it is a doubled triangle area and not a distance.
constexpr float kCollinear = 1e-7f;

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Twice the signed area of the triangle; positive when counter-clockwise.
float Turn(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, c - b);
}

// Collinearity relative to the edge lengths, so that it does not depend on the polygon's size.
bool IsCollinear(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Dividing Turn by both lengths gives the sine of the bend, so roughly 1e-5 radians count as
    // straight. With two edges of length 10 the threshold is about 0.001.
    float scale = glm::length(b - a) * glm::length(c - b);
    return std::abs(Turn(a, b, c)) <= kCollinear + 1e-5f * scale;
}

// Expects a counter-clockwise triangle. With inclusive set, points on its border count as inside.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, bool inclusive) {
    float d1 = Turn(a, b, p), d2 = Turn(b, c, p), d3 = Turn(c, a, p);
    return inclusive ? (d1 >= 0 && d2 >= 0 && d3 >= 0) : (d1 > 0 && d2 > 0 && d3 > 0);
}

using Piece = std::vector<int>;

// Each segment's ends must lie strictly on opposite sides of the other, so mere touching or
// overlapping along a line is no crossing.
bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    float d1 = Turn(c, d, a), d2 = Turn(c, d, b), d3 = Turn(a, b, c), d4 = Turn(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// True when two edges that do not share a vertex cross.
bool CrossesItself(const std::vector<glm::vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        // Starting at i + 2 skips the next edge, and the check below skips the first and last
        // pair, which share vertex 0. A quad leaves the pairs (0, 2) and (1, 3).
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;
            }
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

// Removes collinear vertices of an index polygon.
Piece DropCollinear(const std::vector<glm::vec2>& p, Piece piece) {
    for (size_t i = 0; piece.size() > 3 && i < piece.size();) {
        size_t n = piece.size();
        if (IsCollinear(p[piece[(i + n - 1) % n]], p[piece[i]], p[piece[(i + 1) % n]])) {
            // The index stays, because the next vertex has moved into this place. A triangle is
            // left as it is, even a flat one.
            piece.erase(piece.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    return piece;
}

// Looks for a clockwise turn beyond the tolerance, so straight corners pass. It sees just local
// turns; an outline that winds around twice would pass too.
bool IsConvexPiece(const std::vector<glm::vec2>& p, const Piece& piece) {
    size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        if (Turn(p[piece[(i + n - 1) % n]], p[piece[i]], p[piece[(i + 1) % n]]) < -kCollinear) {
            return false;
        }
    }
    return true;
}

// Finds one ear of the counter-clockwise index polygon; -1 when there is none.
int FindEar(const std::vector<glm::vec2>& p, const Piece& ring, bool inclusive) {
    size_t m = ring.size();
    for (size_t k = 0; k < m; ++k) {
        int i0 = ring[(k + m - 1) % m], i1 = ring[k], i2 = ring[(k + 1) % m];
        // A reflex or flat corner can't be an ear.
        if (Turn(p[i0], p[i1], p[i2]) <= kCollinear) {
            continue;
        }
        bool blocked = false;
        for (int j : ring) {
            // Points at the same position as a corner are skipped as well, or a vertex that occurs
            // twice would block its own ear.
            if (j == i0 || j == i1 || j == i2 || p[j] == p[i0] || p[j] == p[i1] || p[j] == p[i2]) {
                continue;
            }
            if (InTriangle(p[j], p[i0], p[i1], p[i2], inclusive)) {
                blocked = true;
                break;
            }
        }
        if (!blocked) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// Needs at least three points in counter-clockwise order. On failure the triangles found so far
// remain in the output.
bool Triangulate(const std::vector<glm::vec2>& p, std::vector<Piece>& triangles) {
    Piece ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) {
        ring[i] = static_cast<int>(i);
    }
    while (ring.size() > 3) {
        // The inclusive test avoids ears with a vertex on their border. The strict one is tried
        // when that finds none, so that touching vertices don't stop the clipping.
        int ear = FindEar(p, ring, true);
        if (ear < 0) {
            ear = FindEar(p, ring, false);
        }
        if (ear < 0) {
            return false;
        }
        size_t m = ring.size();
        size_t k = static_cast<size_t>(ear);
        triangles.push_back({ring[(k + m - 1) % m], ring[k], ring[(k + 1) % m]});
        ring.erase(ring.begin() + ear);
    }
    // A degenerate last triangle is left out without counting as a failure.
    if (Turn(p[ring[0]], p[ring[1]], p[ring[2]]) > kCollinear) {
        triangles.push_back(ring);
    }
    return true;
}

// Joins a and b along their shared edge when they have one (a runs u->v, b runs v->u).
bool Join(const Piece& a, const Piece& b, Piece& joined) {
    // For a = {0, 1, 2} and b = {0, 2, 3} the shared edge is 2->0, and the result is {0, 1, 2, 3}.
    // The first shared edge found is the one used.
    size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        int u = a[i], v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            if (b[j] != v || b[(j + 1) % nb] != u) {
                continue;
            }
            joined.clear();
            for (size_t k = 0; k < na; ++k) {
                joined.push_back(a[(i + 1 + k) % na]); // v ... u
            }
            for (size_t k = 2; k < nb; ++k) {
                joined.push_back(b[(j + k) % nb]); // after u, up to before v
            }
            return true;
        }
    }
    return false;
}

// Greedy: after each merge the search starts over, since the new piece may fit others. It ends
// because a merge leaves one piece fewer.
void Merge(const std::vector<glm::vec2>& p, std::vector<Piece>& pieces, int maxVertices) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t a = 0; a < pieces.size() && !merged; ++a) {
            for (size_t b = a + 1; b < pieces.size() && !merged; ++b) {
                Piece joined;
                if (!Join(pieces[a], pieces[b], joined)) {
                    continue;
                }
                // Dropped before counting, so vertices that became straight through the merge
                // don't use up the limit.
                joined = DropCollinear(p, std::move(joined));
                if (static_cast<int>(joined.size()) <= maxVertices && IsConvexPiece(p, joined)) {
                    pieces[a] = std::move(joined);
                    pieces.erase(pieces.begin() + static_cast<long>(b));
                    merged = true;
                }
            }
        }
    }
}

} // namespace

// Shoelace sum, positive for counter-clockwise order and 0 for an empty list.
float PolygonDecomposition::SignedArea(const std::vector<glm::vec2>& points) {
    float twice = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        twice += Cross(points[i], points[(i + 1) % n]);
    }
    return twice * 0.5f;
}

std::vector<glm::vec2> PolygonDecomposition::Clean(const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> out;
    for (glm::vec2 q : points) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
            continue;
        }
        // Measured from the last point kept, so a run of close points shrinks to its first.
        if (out.empty() || glm::distance(out.back(), q) >= kWeldDistance) {
            out.push_back(q);
        }
    }
    // The outline is closed, so the end is welded to the start too, which also removes a repeated
    // first point.
    while (out.size() > 1 && glm::distance(out.front(), out.back()) < kWeldDistance) {
        out.pop_back();
    }
    bool removed = true;
    // Removing a vertex changes its neighbours' angles, so passes repeat until one removes
    // nothing.
    while (removed && out.size() > 2) {
        removed = false;
        for (size_t i = 0; i < out.size() && out.size() > 2; ++i) {
            size_t n = out.size();
            if (IsCollinear(out[(i + n - 1) % n], out[i], out[(i + 1) % n])) {
                out.erase(out.begin() + static_cast<long>(i));
                removed = true;
            }
        }
    }
    // FindEar and IsConvexPiece read a left turn as convex, so clockwise input is reversed.
    if (SignedArea(out) < 0) {
        std::reverse(out.begin(), out.end());
    }
    return out;
}

bool PolygonDecomposition::IsConvex(const std::vector<glm::vec2>& points) {
    Piece all(points.size());
    for (size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<int>(i);
    }
    return IsConvexPiece(points, all);
}

bool PolygonDecomposition::IsUsablePiece(const std::vector<glm::vec2>& points) {
    // The area is signed, so a clockwise piece fails here as well.
    if (points.size() < 3 || SignedArea(points) < kMinArea) {
        return false;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        // Compares all pairs, because points far apart in the order can still coincide.
        for (size_t j = i + 1; j < points.size(); ++j) {
            if (glm::distance(points[i], points[j]) < kWeldDistance) {
                return false;
            }
        }
    }
    return true;
}

// Appends to pieces without clearing it. A false result can still come with pieces, when the
// triangulation stopped partway.
bool PolygonDecomposition::Decompose(const std::vector<glm::vec2>& path, int maxVertices,
                                     std::vector<std::vector<glm::vec2>>& pieces) {
    std::vector<glm::vec2> p = Clean(path);
    if (p.size() < 3 || SignedArea(p) < kMinArea || CrossesItself(p)) {
        return false;
    }
    std::vector<Piece> parts;
    bool ok = true;
    // With a limit of 8, a convex outline of 12 vertices takes the other branch and is split.
    if (IsConvex(p) && static_cast<int>(p.size()) <= maxVertices) {
        Piece all(p.size());
        for (size_t i = 0; i < all.size(); ++i) {
            all[i] = static_cast<int>(i);
        }
        parts.push_back(std::move(all));
    } else {
        ok = Triangulate(p, parts);
        Merge(p, parts, maxVertices);
    }
    for (const Piece& part : parts) {
        std::vector<glm::vec2> points;
        for (int i : part) {
            points.push_back(p[i]);
        }
        // Pieces too thin or small are dropped without changing the result.
        if (IsUsablePiece(points)) {
            pieces.push_back(std::move(points));
        }
    }
    return ok;
}

} // namespace engine
