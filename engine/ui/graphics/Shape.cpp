/*
 * Builds the mesh of a flat shape, with an optional border, from lists of outline points.
 * OnPopulateMesh gets the points of the inner rectangle from Outline and fans triangles to them
 * from the centre. With a border it also gets the points of the full rectangle and joins the two
 * lists, index by index, into a strip. The setters store a value and mark the vertices dirty for
 * the next populate.
 */
#include "engine/ui/graphics/Shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

constexpr int kCornerSegments = 6;
constexpr int kRoundSegments = 48;
constexpr int kHeartSegments = 64;
constexpr float kStarInner = 0.45f;

// The outline of the shape in r, counter-clockwise, with the same number of points for every rect
// of a kind (so the border is a strip between the outline of the rect and of its inset).
std::vector<Vector2> Outline(Shape::Kind kind, const Rect& r, float radius) {
    std::vector<Vector2> points;
    const Vector2 c = r.center();
    const float hw = r.width / 2, hh = r.height / 2;
    switch (kind) {
        case Shape::Kind::RoundedRect: {
            // A 100 by 40 rect limits a radius of 24 to 20. A negative radius, which a border
            // wider than the corner radius produces, becomes a square corner.
            radius = std::clamp(radius, 0.0f, std::min(hw, hh));
            const Vector2 corners[4] = {{r.xMax() - radius, r.yMax() - radius},
                                        {r.xMin() + radius, r.yMax() - radius},
                                        {r.xMin() + radius, r.yMin() + radius},
                                        {r.xMax() - radius, r.yMin() + radius}};
            for (int k = 0; k < 4; ++k) {
                // Both ends of the quarter turn are included, giving 7 points a corner and 28 in
                // all. Even at radius 0 the coinciding points stay, so inner and outer outlines
                // still pair up.
                for (int s = 0; s <= kCornerSegments; ++s) {
                    const float angle =
                        (static_cast<float>(k) + static_cast<float>(s) / kCornerSegments) * Mathf::PI / 2;
                    points.push_back(corners[k] + Vector2(std::cos(angle), std::sin(angle)) * radius);
                }
            }
            break;
        }
        case Shape::Kind::Disc:
            for (int i = 0; i < kRoundSegments; ++i) {
                const float angle = static_cast<float>(i) / kRoundSegments * 2 * Mathf::PI;
                points.push_back({c.x + std::cos(angle) * hw, c.y + std::sin(angle) * hh});
            }
            break;
        case Shape::Kind::Star:
            for (int i = 0; i < 10; ++i) {
                // Starts at the top and steps by 36 degrees; even points are tips, odd ones the
                // notches between them.
                const float angle = Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
                const float k = i % 2 == 0 ? 1.0f : kStarInner;
                points.push_back({c.x + std::cos(angle) * hw * k, c.y + std::sin(angle) * hh * k});
            }
            break;
        case Shape::Kind::Rhombus:
            points = {{r.xMax(), c.y}, {c.x, r.yMax()}, {r.xMin(), c.y}, {c.x, r.yMin()}};
            break;
        case Shape::Kind::Heart:
            // The classic heart curve spans x -16..16 and y -17..12.
            for (int i = 0; i < kHeartSegments; ++i) {
                const float t = static_cast<float>(i) / kHeartSegments * 2 * Mathf::PI;
                const float x = 16 * std::pow(std::sin(t), 3.0f);
                const float y =
                    13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                // The bottom tip (t = pi, y = -17) lands on yMin; a y of 12 would land at 29 /
                // 29.5 of the height, just under the top.
                points.push_back({c.x + x / 16 * hw, r.yMin() + (y + 17) / 29.5f * r.height});
            }
            break;
    }
    return points;
}

// The rect shrunk by `by` on every side (never below a point).
Rect Inset(const Rect& r, float by) {
    by = std::min({by, r.width / 2, r.height / 2});
    // With a 100 by 40 rect and `by` 30, the inset is held at 20 and the result is 60 by 0, never
    // a negative size.
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

}  // namespace

void Shape::SetKind(Kind kind) {
    if (kind_ == kind) return;
    kind_ = kind;
    SetVerticesDirty();
}

void Shape::SetCornerRadius(float radius) {
    cornerRadius_ = std::max(0.0f, radius);
    SetVerticesDirty();
}

void Shape::SetBorderWidth(float width) {
    borderWidth_ = std::max(0.0f, width);
    SetVerticesDirty();
}

void Shape::SetBorderColor(const Color& color) {
    borderColor_ = color;
    SetVerticesDirty();
}

void Shape::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    // The helper is already cleared here, so an empty rectangle draws nothing.
    if (r.width <= 0 || r.height <= 0) return;
    const Color fill = color();
    Color border = borderColor_;
    border.a *= fill.a;

    const bool bordered = borderWidth_ > 0;
    const Rect inner = bordered ? Inset(r, borderWidth_) : r;
    // Taking the border width off the radius keeps both arcs around the same corner centre: radius
    // 24 and border 4 give 20 inside.
    const std::vector<Vector2> innerPoints =
        Outline(kind_, inner, cornerRadius_ - (bordered ? borderWidth_ : 0));
    const int n = static_cast<int>(innerPoints.size());

    // The fill: a fan around the centre (every outline here is star-shaped about it).
    const Vector2 c = inner.center();
    // The centre is vertex 0 because the helper was just cleared, so outline point i is vertex 1 +
    // i. The modulo below joins the last point to the first.
    vh.AddVert({c.x, c.y, 0}, fill, {});
    for (const Vector2& p : innerPoints)
        vh.AddVert({p.x, p.y, 0}, fill, {});
    for (int i = 0; i < n; ++i)
        vh.AddTriangle(0, 1 + i, 1 + (i + 1) % n);

    if (!bordered) return;
    const std::vector<Vector2> outerPoints = Outline(kind_, r, cornerRadius_);
    // The inner points are added a second time because a vertex carries one colour; sharing them
    // would blend fill into border.
    const int base = vh.currentVertCount();
    for (int i = 0; i < n; ++i) {
        vh.AddVert({outerPoints[static_cast<size_t>(i)].x, outerPoints[static_cast<size_t>(i)].y, 0}, border,
                   {});
        vh.AddVert({innerPoints[static_cast<size_t>(i)].x, innerPoints[static_cast<size_t>(i)].y, 0}, border,
                   {});
    }
    for (int i = 0; i < n; ++i) {
        // Vertices alternate outer, inner, so a and b are neighbouring outer points and a + 1 and
        // b + 1 their inner partners.
        const int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
        vh.AddTriangle(a, b, a + 1);
        vh.AddTriangle(b, b + 1, a + 1);
    }
}

}  // namespace engine::ui
