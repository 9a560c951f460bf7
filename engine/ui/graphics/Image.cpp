/*
 * Builds a sprite's mesh and tests hits against its alpha. Both start from DrawingRect(), which
 * fits the sprite's aspect into the element, so they line up when preserveAspect shrinks the
 * picture. OnPopulateMesh() emits one quad for unfilled types and for linear fills, and leaves
 * radial fills to AddRadialFill(), which cuts the rectangle with a triangle fan. The setters
 * ignore unchanged values; those for sprites also mark the layout, because preferred sizes come
 * from the active sprite.
 */
#include "engine/ui/graphics/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Maps a point to its fraction of the rectangle, so a cut shape shows the matching part of the
// sprite. A side of zero length gives 0 instead of a division by zero.
Vector2 UvOf(const Rect& r, const Vector2& p) {
    return {r.width != 0 ? (p.x - r.x) / r.width : 0.0f, r.height != 0 ? (p.y - r.y) / r.height : 0.0f};
}

// Where a ray from `from` leaves the rectangle.
Vector2 ExitPoint(const Rect& r, const Vector2& from, const Vector2& dir) {
    // Directions this close to an axis count as parallel to it. From a corner at 90 degrees the
    // cosine may be a tiny negative number; without the margin the ray would leave through the
    // left edge at once and collapse onto the corner.
    constexpr float kEps = 1e-6f;
    // The nearest edge wins: from (50, 50) in a 100 by 100 rectangle at the origin, direction
    // (0.6, 0.8) reaches the right edge at 83.3 and the top at 62.5, so it leaves at (87.5, 100).
    float t = Mathf::Infinity;
    if (dir.x > kEps) t = std::min(t, (r.xMax() - from.x) / dir.x);
    if (dir.x < -kEps) t = std::min(t, (r.xMin() - from.x) / dir.x);
    if (dir.y > kEps) t = std::min(t, (r.yMax() - from.y) / dir.y);
    if (dir.y < -kEps) t = std::min(t, (r.yMin() - from.y) / dir.y);
    if (!std::isfinite(t)) t = 0;
    return from + dir * t;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (overrideSprite_ == sprite) return;
    overrideSprite_ = std::move(sprite);
    SetAllDirty();
}

Sprite* Image::activeSprite() const {
    return overrideSprite_ ? overrideSprite_.get() : sprite_.get();
}

void Image::SetType(Type type) {
    if (type_ == type) return;
    type_ = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (fillMethod_ == method) return;
    fillMethod_ = method;
    // An origin number means a different side in each method (1 is Right, Top or Left), so the old
    // one cannot carry over. Set the method before the origin.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing and costs no
    // rebuild.
    amount = Mathf::Clamp01(amount);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (fillOrigin_ == origin) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (fillClockwise_ == clockwise) return;
    fillClockwise_ = clockwise;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserveAspect_ == preserve) return;
    preserveAspect_ = preserve;
    SetVerticesDirty();
}

float Image::pixelsPerUnit() const {
    Sprite* s = activeSprite();
    // A sprite at 200 pixels per unit on a canvas with reference 100 gives 2, so 128 sprite pixels
    // take 64 canvas units. Without a sprite value or a canvas, 100 stands in.
    float spritePpu = s && s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.0f;
    Canvas* c = canvas();
    float referencePpu = c ? c->referencePixelsPerUnit() : 100.0f;
    return spritePpu / referencePpu * pixelsPerUnitMultiplier;
}

void Image::SetNativeSize() {
    Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (!(ppu > 0)) return;
    Vector2 size{static_cast<float>(s->width) / ppu, static_cast<float>(s->height) / ppu};
    rt->SetAnchorsAndSize(rt->anchorMin(), rt->anchorMin(), {s->pivotX, s->pivotY}, size,
                          rt->anchoredPosition());
    SetAllDirty();
}

float Image::preferredWidth() const {
    Sprite* s = activeSprite();
    return s ? static_cast<float>(s->width) / pixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
    Sprite* s = activeSprite();
    return s ? static_cast<float>(s->height) / pixelsPerUnit() : 0.0f;
}

Rect Image::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    Sprite* s = activeSprite();
    if (!preserveAspect_ || !s || s->width <= 0 || s->height <= 0 || r.width <= 0 || r.height <= 0) return r;
    RectTransform* rt = rectTransform();
    Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
    float spriteRatio = static_cast<float>(s->width) / static_cast<float>(s->height);
    float rectRatio = r.width / r.height;
    // A sprite wider than the rectangle keeps the full width and loses height. A 200 by 100 sprite
    // in a 100 by 100 rectangle becomes 50 high; pivot y 0.5 moves it up by 25, while 0 keeps it
    // at the bottom and 1 at the top.
    if (spriteRatio > rectRatio) {
        float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

void Image::AddQuad(VertexHelper& vh, const Rect& p, const Rect& uv) {
    Color32 c = color();
    // Indices are relative to the vertices already present, so quads can be appended to a mesh in
    // progress.
    int start = vh.currentVertCount();
    vh.AddVert({p.xMin(), p.yMin(), 0}, c, {uv.xMin(), uv.yMin()});
    vh.AddVert({p.xMin(), p.yMax(), 0}, c, {uv.xMin(), uv.yMax()});
    vh.AddVert({p.xMax(), p.yMax(), 0}, c, {uv.xMax(), uv.yMax()});
    vh.AddVert({p.xMax(), p.yMin(), 0}, c, {uv.xMax(), uv.yMin()});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = DrawingRect();
    if (type_ != Type::Filled) {
        AddQuad(vh, r, Rect(0, 0, 1, 1));
        return;
    }
    // The mesh stays empty at zero, with no degenerate triangles.
    if (fillAmount_ <= 0) return;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            float w = r.width * fillAmount_;
            bool fromRight = fillOrigin_ == static_cast<int>(OriginHorizontal::Right);
            // Position and uv are cut by the same share, so the sprite is cropped and not
            // squeezed. With width 200 and amount 0.25 from the right, the quad spans the last 50
            // units and u from 0.75 to 1.
            Rect part(fromRight ? r.xMax() - w : r.xMin(), r.y, w, r.height);
            Rect uv(fromRight ? 1 - fillAmount_ : 0, 0, fillAmount_, 1);
            AddQuad(vh, part, uv);
            return;
        }
        case FillMethod::Vertical: {
            float h = r.height * fillAmount_;
            bool fromTop = fillOrigin_ == static_cast<int>(OriginVertical::Top);
            Rect part(r.x, fromTop ? r.yMax() - h : r.yMin(), r.width, h);
            Rect uv(0, fromTop ? 1 - fillAmount_ : 0, 1, fillAmount_);
            AddQuad(vh, part, uv);
            return;
        }
        default:
            AddRadialFill(vh, r);
    }
}

void Image::AddRadialFill(VertexHelper& vh, const Rect& r) {
    // A fan from the fill's centre: the rectangle cut by the swept angle.
    float sweep = 360.0f;
    float start = 0;
    Vector2 center = r.center();
    int o = fillOrigin_;
    switch (fillMethod_) {
        case FillMethod::Radial90: {
            sweep = 90;
            // Angles in degrees, counterclockwise from the right, where a clockwise fill begins,
            // in the order of Origin90. Bottom left starts at 90 (up) and sweeps down to 0.
            static constexpr float kStarts[] = {90, 0, -90, 180};
            const Vector2 corners[] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
            // SetFillOrigin() stores any number, so it is limited here before it indexes the
            // tables.
            o = std::clamp(o, 0, 3);
            start = kStarts[o];
            center = corners[o];
            break;
        }
        case FillMethod::Radial180: {
            sweep = 180;
            static constexpr float kStarts[] = {180, 90, 0, -90};
            const Vector2 centers[] = {{r.center().x, r.yMin()},
                                       {r.xMin(), r.center().y},
                                       {r.center().x, r.yMax()},
                                       {r.xMax(), r.center().y}};
            o = std::clamp(o, 0, 3);
            start = kStarts[o];
            center = centers[o];
            break;
        }
        default: {
            static constexpr float kStarts[] = {-90, 0, 90, 180};
            start = kStarts[std::clamp(o, 0, 3)];
            break;
        }
    }
    // A counterclockwise fill begins at the far end of the same sector. For Radial90 from the
    // bottom left at 0.25, clockwise covers 67.5 to 90 and counterclockwise 0 to 22.5.
    float from = fillClockwise_ ? start - sweep * fillAmount_ : start - sweep;
    float to = fillClockwise_ ? start : start - sweep + sweep * fillAmount_;
    // Corners inside the sweep keep the edges straight.
    std::vector<float> angles{from, to};
    for (const Vector2& corner :
         {r.min(), Vector2(r.xMin(), r.yMax()), r.max(), Vector2(r.xMax(), r.yMin())}) {
        Vector2 d = corner - center;
        // In a Radial90 fill one corner is the centre itself and has no direction.
        if (d.sqrMagnitude() < 1e-12f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // atan2 stays within -180 to 180 while the sweep can reach down to -450, so whole turns
        // are added to find the copy inside it. The strict comparisons avoid doubling the end
        // angles.
        for (float k = -720; k <= 720; k += 360)
            if (a + k > from && a + k < to) angles.push_back(a + k);
    }
    // The fan joins neighbouring angles, and the corners were appended after both ends.
    std::sort(angles.begin(), angles.end());
    Color32 c = color();
    int centerIndex = vh.currentVertCount();
    vh.AddVert({center.x, center.y, 0}, c, UvOf(r, center));
    for (size_t i = 0; i < angles.size(); ++i) {
        float rad = angles[i] * Mathf::Deg2Rad;
        Vector2 p = ExitPoint(r, center, {std::cos(rad), std::sin(rad)});
        vh.AddVert({p.x, p.y, 0}, c, UvOf(r, p));
        // Centre, newer point, older point: angles rise counterclockwise, so this order winds
        // clockwise like the quads.
        if (i > 0) vh.AddTriangle(centerIndex, vh.currentVertCount() - 1, vh.currentVertCount() - 2);
    }
}

bool Image::IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    // An alpha is at most 1, so no pixel could reach such a threshold.
    if (alphaHitTestMinimumThreshold > 1) return false;
    Sprite* s = activeSprite();
    if (!s || s->width <= 0 || s->height <= 0) return true;
    size_t pixels = static_cast<size_t>(s->width) * static_cast<size_t>(s->height);
    // Without exactly one alpha byte per pixel there is nothing to test, and the whole rectangle
    // counts as hit.
    if (s->alpha.size() != pixels) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera,
                                                                  local))
        return false;
    Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return false;
    float nx = (local.x - r.x) / r.width;
    float ny = (local.y - r.y) / r.height;
    // With preserveAspect this rejects the empty bands beside the sprite.
    if (nx < 0 || nx > 1 || ny < 0 || ny > 1) return false;
    // The clamp matters at the far edge: nx of 1 would index one column past the end.
    int px = std::clamp(static_cast<int>(std::floor(nx * static_cast<float>(s->width))), 0, s->width - 1);
    // Rows are read from the top while y points up, hence the flip. In a 64 by 64 sprite, nx 0.5
    // and ny 0.75 read column 32 of row 16.
    int row =
        std::clamp(static_cast<int>(std::floor((1 - ny) * static_cast<float>(s->height))), 0, s->height - 1);
    float alpha =
        static_cast<float>(
            s->alpha[static_cast<size_t>(row) * static_cast<size_t>(s->width) + static_cast<size_t>(px)]) /
        255.0f;
    return alpha >= alphaHitTestMinimumThreshold;
}

}  // namespace engine::ui
