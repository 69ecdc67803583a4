/*
 * Cuts a polygon outline into convex pieces with a limited number of corners. Split first tidies
 * the outline and makes it counter-clockwise, which the convexity, ear and merge tests all rely
 * on. A convex outline is then simply fanned; any other is clipped into triangles, which are
 * joined again in pairs while the result stays convex and within the limit.
 */
#include "platform/physics/ConvexDecomposition.hpp"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {
using Polygon = std::vector<Vector2>;

// Compared both with areas and with cross products, which are twice a triangle's area, so corners
// this flat count as straight.
constexpr float kAreaEpsilon = 1e-9f;

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    // Twice the signed area of triangle o, a, b: positive when the path turns left. For (0,0),
    // (1,0), (0,1) it gives 1.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const Polygon& p) {
    float twice = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

bool IsConvex(const Polygon& p) {
    const size_t n = p.size();
    // Counter-clockwise input is required: a clockwise square turns right at each corner and would
    // be rejected.
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -kAreaEpsilon) return false;
    return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Points on the border count as inside, so an outline point lying on the cut also rules the
    // ear out.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a counter-clockwise outline.
std::vector<Polygon> Triangulate(const Polygon& outline) {
    // Holds indices into the outline, which itself stays unchanged while corners are clipped. At
    // least three points are needed, as the last triangle is read without a check.
    std::vector<size_t> left(outline.size());
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = i;
    std::vector<Polygon> triangles;
    while (left.size() > 3) {
        const size_t n = left.size();
        size_t ear = n;
        for (size_t i = 0; i < n && ear == n; ++i) {
            const Vector2 a = outline[left[(i + n - 1) % n]];
            const Vector2 b = outline[left[i]];
            const Vector2 c = outline[left[(i + 1) % n]];
            // Reflex and straight corners cannot be ears.
            if (Cross(a, b, c) <= kAreaEpsilon) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                empty = !InTriangle(outline[left[j]], a, b, c);
            }
            if (empty) ear = i;
        }
        // A self-crossing outline has no ear left: clip anyway so the loop ends.
        if (ear == n) ear = 0;
        const Vector2 a = outline[left[(ear + n - 1) % n]];
        const Vector2 b = outline[left[ear]];
        const Vector2 c = outline[left[(ear + 1) % n]];
        // A flat corner is removed without giving a triangle, so no piece without area is
        // produced.
        if (Cross(a, b, c) > kAreaEpsilon) triangles.push_back({a, b, c});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    const Polygon last{outline[left[0]], outline[left[1]], outline[left[2]]};
    if (Cross(last[0], last[1], last[2]) > kAreaEpsilon) triangles.push_back(last);
    return triangles;
}

// Joins a and b along an edge they share, if the result is convex and small enough.
bool TryMerge(const Polygon& a, const Polygon& b, size_t maxPoints, Polygon& out) {
    // The two ends of the shared edge are counted in both polygons, hence the 2: two triangles
    // join into 3 + 3 - 2 = 4 corners.
    if (a.size() + b.size() - 2 > maxPoints) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const Vector2 u = a[i];
        const Vector2 v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            // Both polygons run counter-clockwise, so a shared edge appears in opposite
            // directions. Points are compared with ==, which works because the pieces copy their
            // corners from the same outline.
            if (!(b[j] == v && b[(j + 1) % b.size()] == u)) continue;
            Polygon merged;
            // Walks a from v all the way round to u, then adds b's corners after u; b's own v and
            // u are left out.
            for (size_t k = 0; k < a.size(); ++k)
                merged.push_back(a[(i + 1 + k) % a.size()]);
            for (size_t k = 2; k < b.size(); ++k)
                merged.push_back(b[(j + k) % b.size()]);
            if (!IsConvex(merged)) return false;
            out = std::move(merged);
            return true;
        }
    }
    return false;
}

// Fans a convex polygon into pieces of at most maxPoints corners.
void AddFanned(const Polygon& p, size_t maxPoints, std::vector<Polygon>& out) {
    if (p.size() <= maxPoints) {
        out.push_back(p);
        return;
    }
    // Each piece starts at p[0] and the next one begins at the previous piece's last corner. With
    // 10 corners and a limit of 8 the pieces are 0 to 7, then 0, 7, 8, 9. The limit must be at
    // least 3 or the step would be zero.
    for (size_t first = 1; first + 1 < p.size(); first += maxPoints - 2) {
        Polygon piece{p[0]};
        for (size_t k = first; k < p.size() && piece.size() < maxPoints; ++k)
            piece.push_back(p[k]);
        out.push_back(std::move(piece));
    }
}
} // namespace

std::vector<std::vector<Vector2>> ConvexDecomposition::Split(std::vector<Vector2> outline,
                                                             int maxPoints) {
    const size_t limit = static_cast<size_t>(std::max(3, maxPoints));
    // Only neighbouring repeats are dropped here; the loop below handles an outline closed by
    // repeating its first point.
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    while (outline.size() > 1 && outline.front() == outline.back())
        outline.pop_back();
    if (outline.size() < 3) return {};
    const float area = SignedArea(outline);
    if (std::abs(area) <= kAreaEpsilon) return {};
    // A negative area means clockwise: the square (0,0), (0,1), (1,1), (1,0) has area -1 and is
    // reversed.
    if (area < 0.0f) std::reverse(outline.begin(), outline.end());

    std::vector<Polygon> pieces;
    if (IsConvex(outline)) {
        AddFanned(outline, limit, pieces);
        return pieces;
    }
    pieces = Triangulate(outline);
    // Each merge erases a piece and shifts the indices, so the search starts over. It ends because
    // every round but the last leaves one piece fewer.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                Polygon joined;
                if (!TryMerge(pieces[i], pieces[j], limit, joined)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
    return pieces;
}

} // namespace engine
