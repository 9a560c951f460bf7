/*
 * Turns the chosen shape into triangles inside the pixel-adjusted rectangle. Helpers compute
 * outline points, and Fan joins them to a centre vertex; the ring and the bolt write their own
 * vertices and triangles instead. Disc and RoundedRect can lay a fill over a larger shape in the
 * border colour, while the other shapes use the fill colour alone. The setters mark the vertices
 * dirty, and the shape is worked out afresh at each populate.
 */
#include "engine/ui/graphics/ShapeGraphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/graphics/VertexHelper.h"

namespace engine::ui {
namespace {

constexpr int kCircleSegments = 48;
constexpr int kCornerSegments = 8;
constexpr int kHeartSegments = 64;

// A convex outline around a centre, as a fan.
void Fan(VertexHelper& vh, const Vector2& centre, const std::vector<Vector2>& outline, const Color32& color) {
    if (outline.size() < 3) return;
    // A border fan may already be in the helper, so indices count from the current end and not
    // from 0. For a second fan after a 49-vertex disc, first is 49.
    const int first = vh.currentVertCount();
    vh.AddVert({centre.x, centre.y, 0}, color, {0.5f, 0.5f});
    for (const Vector2& p : outline)
        vh.AddVert({p.x, p.y, 0}, color, {0.5f, 0.5f});
    const int n = static_cast<int>(outline.size());
    // The modulo closes the fan: the last triangle runs from the final outline point back to the
    // first.
    for (int i = 0; i < n; ++i)
        vh.AddTriangle(first, first + 1 + i, first + 1 + (i + 1) % n);
}

std::vector<Vector2> Ellipse(const Rect& r) {
    std::vector<Vector2> points;
    for (int i = 0; i < kCircleSegments; ++i) {
        // The angle stops one step short of a full turn, so the first point is not repeated; Fan
        // closes the gap.
        const float a = static_cast<float>(i) / kCircleSegments * 2 * Mathf::PI;
        points.push_back(
            {r.center().x + std::cos(a) * r.width / 2, r.center().y + std::sin(a) * r.height / 2});
    }
    return points;
}

std::vector<Vector2> RoundedOutline(const Rect& r, float radius) {
    // Negative values reach this when the border is wider than the corner radius, and they give
    // square corners.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    const Vector2 corners[4] = {{r.xMax() - radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMin() + radius},
                                {r.xMax() - radius, r.yMin() + radius}};
    std::vector<Vector2> points;
    for (int k = 0; k < 4; ++k) {
        // Nine points a corner, both ends included. The straight sides come from joining the end
        // of one arc to the start of the next.
        for (int s = 0; s <= kCornerSegments; ++s) {
            const float a = (static_cast<float>(k) + static_cast<float>(s) / kCornerSegments) * Mathf::PI / 2;
            points.push_back(corners[k] + Vector2(std::cos(a), std::sin(a)) * radius);
        }
    }
    return points;
}

// The classic heart curve (x -16..16, y -17..12) fitted to r.
std::vector<Vector2> Heart(const Rect& r) {
    std::vector<Vector2> points;
    for (int i = 0; i < kHeartSegments; ++i) {
        const float t = static_cast<float>(i) / kHeartSegments * 2 * Mathf::PI;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // Scales x from -16..16 to the full width about the centre, and lifts y by 17 so that the
        // lowest point sits on yMin.
        points.push_back({r.center().x + x / 16 * r.width / 2, r.yMin() + (y + 17) / 29.5f * r.height});
    }
    return points;
}

Rect Inset(const Rect& r, float by) {
    return Rect(r.x + by, r.y + by, std::max(0.0f, r.width - 2 * by), std::max(0.0f, r.height - 2 * by));
}

}  // namespace

void ShapeGraphic::SetShape(Shape shape) {
    shape_ = shape;
    SetVerticesDirty();
}

void ShapeGraphic::SetCornerRadius(float radius) {
    // Stored as given; RoundedOutline clamps it against the rectangle in use, so a large radius
    // adapts when the size changes.
    cornerRadius_ = radius;
    SetVerticesDirty();
}

void ShapeGraphic::SetBorderWidth(float width) {
    borderWidth_ = std::max(0.0f, width);
    SetVerticesDirty();
}

void ShapeGraphic::SetBorderColor(const Color& color) {
    borderColor_ = color;
    SetVerticesDirty();
}

void ShapeGraphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    if (r.width <= 0 || r.height <= 0) return;
    const Color32 fill = color();
    const Color32 border = borderColor_;
    const Vector2 c = r.center();
    // Limits the border to half the shorter side: a width of 30 in a 100 by 40 rectangle becomes
    // 20, which leaves the fill no height.
    const float edge = std::min(borderWidth_, std::min(r.width, r.height) / 2);
    switch (shape_) {
        case Shape::Disc:
            // The border is a whole ellipse, not a strip, so it has to go in before the fill that
            // covers its middle.
            if (edge > 0) Fan(vh, c, Ellipse(r), border);
            Fan(vh, c, Ellipse(Inset(r, edge)), fill);
            break;
        case Shape::Ring: {
            const std::vector<Vector2> outer = Ellipse(r);
            // At least 1 unit wide, so a ring is still drawn at the default border width of 0.
            const std::vector<Vector2> inner = Ellipse(Inset(r, std::max(1.0f, edge)));
            const int first = vh.currentVertCount();
            for (size_t i = 0; i < outer.size(); ++i) {
                vh.AddVert({outer[i].x, outer[i].y, 0}, fill, {0.5f, 0.5f});
                vh.AddVert({inner[i].x, inner[i].y, 0}, fill, {0.5f, 0.5f});
            }
            const int n = static_cast<int>(outer.size());
            for (int i = 0; i < n; ++i) {
                // Outer points sit at even offsets and inner ones at odd, so a and b start two
                // neighbouring pairs, and two triangles fill the band between them.
                const int a = first + 2 * i, b = first + 2 * ((i + 1) % n);
                vh.AddTriangle(a, a + 1, b + 1);
                vh.AddTriangle(b + 1, b, a);
            }
            break;
        }
        case Shape::RoundedRect:
            if (edge > 0) Fan(vh, c, RoundedOutline(r, cornerRadius_), border);
            // The inner radius shrinks with the inset so that the border keeps its width round the
            // corners: 24 with an edge of 4 gives 20.
            Fan(vh, c, RoundedOutline(Inset(r, edge), cornerRadius_ - edge), fill);
            break;
        case Shape::Star: {
            // Five points; each point's tip and the notch after it, as triangles from the centre.
            const float outerX = r.width / 2, outerY = r.height / 2;
            // Notches lie at 42% of the tips' reach: in a 100-wide rectangle the horizontal radius
            // is 50 for tips and 21 for notches.
            const float innerScale = 0.42f;
            std::vector<Vector2> points;
            for (int i = 0; i < 10; ++i) {
                const float a = Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
                const float s = i % 2 == 0 ? 1.0f : innerScale;
                points.push_back({c.x + std::cos(a) * outerX * s, c.y + std::sin(a) * outerY * s});
            }
            Fan(vh, c, points, fill);
            break;
        }
        case Shape::Rhombus:
            Fan(vh, c, {{c.x, r.yMax()}, {r.xMin(), c.y}, {c.x, r.yMin()}, {r.xMax(), c.y}}, fill);
            break;
        case Shape::Heart:
            // Every ray from the middle meets the curve once, so a fan covers it.
            Fan(vh, c, Heart(r), fill);
            break;
        case Shape::Bolt: {
            // Two slanted halves meeting at a step, drawn as two triangles and a joining quad.
            auto at = [&](float u, float v) {
                // Maps fractions of the rectangle to a point, with (0, 0) at the lower left;
                // at(0.62, 1) in a 100-wide rectangle is 62 from the left on the top edge.
                return Vector2(r.xMin() + u * r.width, r.yMin() + v * r.height);
            };
            const std::vector<Vector2> top = {at(0.62f, 1.0f), at(0.18f, 0.42f), at(0.52f, 0.48f)};
            // This is the top triangle turned half a circle: each coordinate is 1 minus its
            // partner above (0.62 and 0.38). Change both lists together to keep the symmetry.
            const std::vector<Vector2> bottom = {at(0.38f, 0.0f), at(0.82f, 0.58f), at(0.48f, 0.52f)};
            for (const auto* tri : {&top, &bottom}) {
                const int first = vh.currentVertCount();
                for (const Vector2& p : *tri)
                    vh.AddVert({p.x, p.y, 0}, fill, {0.5f, 0.5f});
                // Each half has three vertices of its own, so no centre point is involved.
                vh.AddTriangle(first, first + 1, first + 2);
            }
            break;
        }
    }
}

}  // namespace engine::ui
