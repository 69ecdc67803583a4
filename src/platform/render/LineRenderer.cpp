/*
 * Turns a polyline into one draw command of triangles. Submit brings the points to world space,
 * measures the running length along them and hands AddStrip either the whole line or one dash at a
 * time. Width and colour are looked up by share of the whole length, so a dash keeps the values of
 * its place on the line.
 */
#include "platform/render/LineRenderer.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/DrawList.hpp"

#include <algorithm>

namespace engine {
namespace {
struct LinePoint {
    Vector2 p; // world
    float t;   // share of the whole length
};

// A strip of quads along the points, with joints bent halfway between the segments.
void AddStrip(DrawCommand& cmd, const std::vector<LinePoint>& pts, const LineRenderer& line,
              const Camera& camera) {
    if (pts.size() < 2) return;
    auto toScreen = [&](Vector2 w) {
        const Vector3 s = camera.WorldToScreenPoint({w.x, w.y, 0.0f});
        return Vector2{s.x, s.y};
    };
    auto normalOf = [](Vector2 a, Vector2 b) {
        const Vector2 d = (b - a).normalized();
        return Vector2{-d.y, d.x};
    };
    const int base = static_cast<int>(cmd.vertices.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 n;
        if (i == 0)
            n = normalOf(pts[0].p, pts[1].p);
        else if (i + 1 == pts.size())
            n = normalOf(pts[i - 1].p, pts[i].p);
        else {
            const Vector2 n0 = normalOf(pts[i - 1].p, pts[i].p),
                          n1 = normalOf(pts[i].p, pts[i + 1].p);
            const Vector2 mid = (n0 + n1).normalized();
            const float cosHalf = Vector2::Dot(mid, n0);
            // Dividing by the cosine keeps the strip's width through the bend: at a right angle
            // cosHalf is about 0.71 and the factor 1.41. The factor stops at 2, or sharp turns
            // would grow long spikes. When the normals cancel and mid is zero, the incoming normal
            // stands in.
            n = cosHalf > 0.5f ? mid / cosHalf : (mid == Vector2{} ? n0 : mid * 2.0f);
        }
        const float half = line.WidthAt(pts[i].t) * 0.5f;
        const Color c = line.ColorAt(pts[i].t);
        cmd.vertices.push_back({toScreen(pts[i].p + n * half), c, {0.0f, 0.0f}});
        cmd.vertices.push_back({toScreen(pts[i].p - n * half), c, {0.0f, 1.0f}});
    }
    // Point i owns vertices 2i and 2i + 1, one on each side, and two triangles join it to the next
    // point.
    for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i) {
        const int a = base + 2 * i;
        for (int k : {a, a + 1, a + 3, a, a + 3, a + 2})
            cmd.indices.push_back(k);
    }
}
} // namespace

void LineRenderer::SetPositionCount(int count) {
    const Vector3 fill = positions_.empty() ? Vector3{} : positions_.back();
    positions_.resize(static_cast<size_t>(std::max(0, count)), fill);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // A bad index throws; a negative one becomes a huge unsigned value and throws too.
    positions_.at(static_cast<size_t>(index)) = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return positions_.at(static_cast<size_t>(index));
}

Color LineRenderer::ColorAt(float t) const {
    return colorGradient ? colorGradient->Evaluate(t) : Color::Lerp(startColor, endColor, t);
}

float LineRenderer::WidthAt(float t) const {
    return Mathf::Lerp(startWidth, endWidth, t);
}

void LineRenderer::Submit(DrawList& list, const Camera& camera) const {
    if (positions_.size() < 2) return;
    std::vector<Vector2> world;
    for (const Vector3& p : positions_) {
        const Vector3 w = useWorldSpace ? p : transform().TransformPoint(p);
        world.push_back({w.x, w.y});
    }
    std::vector<float> along(world.size(), 0.0f);
    for (size_t i = 1; i < world.size(); ++i)
        along[i] = along[i - 1] + Vector2::Distance(world[i - 1], world[i]);
    const float length = along.back();
    // Coinciding points give the line no direction, and the shares below divide by length.
    if (length <= 0.0f) return;

    DrawCommand cmd = NewCommand(DrawSource::Line, startColor);
    auto pointAt = [&](float s) {
        // Finds the first point beyond s, which passes over zero-length segments. At s = length
        // there is none, and the clamp picks the last segment.
        const auto it = std::upper_bound(along.begin(), along.end(), s);
        const size_t i =
            std::clamp<size_t>(static_cast<size_t>(it - along.begin()), 1, world.size() - 1);
        const float seg = along[i] - along[i - 1];
        const float u = seg > 0.0f ? (s - along[i - 1]) / seg : 0.0f;
        return LinePoint{Vector2::Lerp(world[i - 1], world[i], u), s / length};
    };

    if (material == LineMaterial::Solid || textureScale <= 0.0f) {
        std::vector<LinePoint> pts;
        for (size_t i = 0; i < world.size(); ++i)
            pts.push_back({world[i], along[i] / length});
        AddStrip(cmd, pts, *this, camera);
    } else {
        const float dash = textureScale * Mathf::Clamp(dashFill, 0.01f, 1.0f);
        // With the default 0.3 and 0.5, a line of length 1 gets dashes from 0 to 0.15, 0.3 to
        // 0.45, 0.6 to 0.75 and 0.9 to 1, the last cut short by the line's end.
        for (float s = 0.0f; s < length; s += textureScale) {
            const float e = std::min(length, s + dash);
            std::vector<LinePoint> pts{pointAt(s)};
            // Corners strictly inside the dash keep it bent along the line; one at either end
            // would double the point added there.
            for (size_t i = 0; i < world.size(); ++i)
                if (along[i] > s && along[i] < e) pts.push_back({world[i], along[i] / length});
            pts.push_back(pointAt(e));
            AddStrip(cmd, pts, *this, camera);
        }
    }
    cmd.UpdateBounds();
    list.Add(std::move(cmd));
}

} // namespace engine
