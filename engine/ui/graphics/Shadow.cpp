/*
 * Redraws a graphic's triangles as moved, recoloured copies beneath the original. ModifyMesh takes
 * the mesh out as a flat triangle stream, ApplyShadow appends copies at its end, PutOriginalLast
 * moves the original after them, and the cleared helper is refilled from the result. Outline
 * follows the same path with four offsets.
 */
#include "engine/ui/graphics/Shadow.h"

namespace engine::ui {

void Shadow::SetEffectColor(const Color& color) {
    effectColor_ = color;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(const Vector2& distance) {
    // Very large offsets are a mistake and would make huge meshes.
    constexpr float kMax = 600.0f;
    effectDistance_ = {Mathf::Clamp(distance.x, -kMax, kMax), Mathf::Clamp(distance.y, -kMax, kMax)};
    SetGraphicDirty();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& stream, size_t count, const Vector2& offset) const {
    for (size_t i = 0; i < count; ++i) {
        // Taken by value, since the push_back below may move the stream's storage.
        UIVertex v = stream[i];
        v.position.x += offset.x;
        v.position.y += offset.y;
        Color32 c = effectColor_;
        // Both alphas run 0..255, so the product is scaled back: 128 * 128 / 255 gives 64.
        if (useGraphicAlpha) c.a = static_cast<std::uint8_t>(c.a * stream[i].color.a / 255);
        v.color = c;
        stream.push_back(v);
    }
}

namespace {
// The copies are drawn first, under the original.
void PutOriginalLast(std::vector<UIVertex>& stream, size_t originalCount) {
    std::vector<UIVertex> reordered(stream.begin() + static_cast<long>(originalCount), stream.end());
    reordered.insert(reordered.end(), stream.begin(), stream.begin() + static_cast<long>(originalCount));
    stream = std::move(reordered);
}
}  // namespace

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    size_t n = stream.size();
    ApplyShadow(stream, n, effectDistance());
    PutOriginalLast(stream, n);
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // Fixed before the stream grows, so each pass copies the original and not earlier copies: 6
    // vertices end as 30.
    size_t n = stream.size();
    Vector2 d = effectDistance();
    for (const Vector2& offset :
         {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
        ApplyShadow(stream, n, offset);
    PutOriginalLast(stream, n);
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

}  // namespace engine::ui
