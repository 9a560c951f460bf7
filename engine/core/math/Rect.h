/*
 * Stores one corner and a size and computes the far edges from them on each call, so the edge
 * setters rewrite width or height to hold the edge they don't move. Negative sizes are kept as
 * given: plain Contains and Overlaps test them unchanged, while the allowInverse forms go through
 * Normalized first. NormalizedToPoint and PointToNormalized map between fractions of the rectangle
 * and positions.
 */
#pragma once
// An axis-aligned 2D rectangle: position (x, y) of its minimum corner plus width and height.
// Contains treats the maximum edges as outside. == is exact.
#include <string>

#include "engine/core/math/MathFormat.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;

    // Takes edges, not a size: MinMaxRect(1, 2, 4, 6) stores width 3 and height 4. Swapped edges
    // give a negative size.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Moving one edge keeps the opposite edge in place.
    constexpr void SetXMin(float value) {
        // xMax() depends on x, so it must be read before x changes. With x 2 and width 3,
        // SetXMin(4) keeps the edge at 5 and leaves width 1; SetXMin(6) gives width -1.
        float oldXMax = xMax();
        x = value;
        width = oldXMax - x;
    }
    constexpr void SetYMin(float value) {
        float oldYMax = yMax();
        y = value;
        height = oldYMax - y;
    }
    // The left edge is x itself, so only the width has to change.
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }
    constexpr void SetMin(const Vector2& value) {
        SetXMin(value.x);
        SetYMin(value.y);
    }
    constexpr void SetMax(const Vector2& value) {
        SetXMax(value.x);
        SetYMax(value.y);
    }
    constexpr void SetPosition(const Vector2& value) {
        x = value.x;
        y = value.y;
    }
    constexpr void SetSize(const Vector2& value) {
        width = value.x;
        height = value.y;
    }
    // Moves the rectangle, keeping its size.
    constexpr void SetCenter(const Vector2& value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }
    constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }

    // Half-open on both axes, so a point on the edge shared by two adjoining rectangles lies in
    // just one of them. A zero or negative size contains nothing.
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    // z is ignored.
    constexpr bool Contains(const Vector3& point) const { return Contains(Vector2(point.x, point.y)); }
    // With allowInverse, a negative width or height counts as the same rectangle flipped.
    constexpr bool Contains(const Vector3& point, bool allowInverse) const {
        if (!allowInverse) return Contains(point);
        // After the flip, the excluded edges are again those with the larger x and y.
        return Normalized().Contains(point);
    }
    // Strict on each side: (0, 0, 2, 2) and (2, 0, 2, 2) only touch, so they do not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
               other.yMin() < yMax();
    }
    constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
        if (!allowInverse) return Overlaps(other);
        // Either rectangle may be flipped, so both are normalized.
        return Normalized().Overlaps(other.Normalized());
    }

    // The point at normalized coordinates (0..1 each, clamped) inside the rectangle.
    static constexpr Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalizedRectCoordinates) {
        // With x 10 and width 20, a coordinate of 0.25 gives 15.
        return {Mathf::Lerp(rect.x, rect.xMax(), normalizedRectCoordinates.x),
                Mathf::Lerp(rect.y, rect.yMax(), normalizedRectCoordinates.y)};
    }
    // The normalized coordinates (clamped to 0..1) of a point.
    static constexpr Vector2 PointToNormalized(const Rect& rect, const Vector2& point) {
        // The reverse mapping: with x 10 and width 20, 15 gives 0.25.
        return {Mathf::InverseLerp(rect.x, rect.xMax(), point.x),
                Mathf::InverseLerp(rect.y, rect.yMax(), point.y)};
    }

    // Compares the stored fields, so a flipped rectangle covering the same area is not equal.
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    // "(x:0.00, y:0.00, width:0.00, height:0.00)".
    std::string ToString() const;
    std::string ToString(int decimals) const;

  private:
    // The same area with non-negative width and height.
    constexpr Rect Normalized() const {
        Rect r = *this;
        if (r.width < 0.0f) {
            // x must move while width is still negative: x 5 with width -3 becomes x 2 with width
            // 3.
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
};

// Defined after the struct because Rect is incomplete inside its own body; inline lets several
// source files include the definition.
inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine

// A fmt template cannot be specialized from inside engine, so that namespace is closed first.
template <>
struct fmt::formatter<engine::Rect> : engine::detail::ToStringFormatter<engine::Rect> {};
