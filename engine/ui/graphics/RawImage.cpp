/*
 * Draws a texture over the element's whole rectangle as one quad, with uvRect_ choosing the part
 * shown. The setters ignore unchanged values and otherwise mark the vertices, so the quad is
 * rebuilt when the mesh is next read.
 */
#include "engine/ui/graphics/RawImage.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture_ == texture) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& rect) {
    if (uvRect_ == rect) return;
    uvRect_ = rect;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    // Only the part shown counts: a texture 256 wide with a uv width of 0.5 gives 128. Rounding
    // keeps the size in whole units when the uv part cuts through a pixel.
    Vector2 size{std::round(static_cast<float>(texture_->width) * uvRect_.width),
                 std::round(static_cast<float>(texture_->height) * uvRect_.height)};
    rt->SetAnchorsAndSize(rt->anchorMin(), rt->anchorMin(), rt->pivot(), size, rt->anchoredPosition());
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    Color32 c = color();
    const Rect& uv = uvRect_;
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {uv.xMin(), uv.yMin()});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {uv.xMin(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {uv.xMax(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {uv.xMax(), uv.yMin()});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace engine::ui
