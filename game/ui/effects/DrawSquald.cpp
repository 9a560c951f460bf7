/*
 * Draws a ring, or a filled disc, around the pivot as separate segments. The setters only mark the
 * graphic dirty; OnPopulateMesh then rebuilds the whole mesh from the current fields.
 */
#include "ui/effects/DrawSquald.h"

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/ui/RectTransform.h"

void DrawSquald::SetFillAmount(float value) {
    fillAmount = value;
    SetVerticesDirty();
}

void DrawSquald::SetTexture(std::shared_ptr<engine::Texture> value) {
    if (m_Texture == value) return;
    m_Texture = std::move(value);
    SetVerticesDirty();
    SetMaterialDirty();
}

void DrawSquald::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    // The radius is negative, so drawing starts at the left: pivot 0.5 and width 200 give -100,
    // and thickness 5 puts the inner edge at -95.
    const float outer = rect ? -rect->pivot().x * rect->rect().width : 0;
    const float inner = outer + static_cast<float>(thickness);
    vh.Clear();
    engine::Vector2 prevOuter{outer, 0};
    engine::Vector2 prevInner{inner, 0};
    // The loop draws n - 1 segments, hence the + 1: with 60 segments a full fill gives n = 61 and
    // closes the circle. Without segments n is 0, which also avoids dividing by zero below.
    const int n = segments > 0 ? static_cast<int>(fillAmount * static_cast<float>(segments + 1)) : 0;
    const engine::Color32 tint(color());
    for (int i = 1; i < n; ++i) {
        const float angle =
            static_cast<float>(i) * 360.0f / static_cast<float>(segments) * engine::Mathf::Deg2Rad;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        pos[0] = prevOuter;
        pos[1] = {outer * c, outer * s};
        if (fill) {
            // A filled segment is a single triangle to the centre, so the fourth corner goes
            // unused.
            pos[2] = {0, 0};
            pos[3] = {0, 0};
        } else {
            pos[2] = {inner * c, inner * s};
            pos[3] = prevInner;
        }
        for (size_t j = 0; j < uiVertices.size(); ++j)
            uiVertices[j] = engine::ui::UIVertex::Make({pos[j].x, pos[j].y, 0}, tint, uvs[j]);
        // Indices are relative to this segment's first vertex, since segments share none.
        const int k = vh.currentVertCount();
        vh.AddVert(uiVertices[0]);
        vh.AddVert(uiVertices[1]);
        vh.AddVert(uiVertices[2]);
        vh.AddTriangle(k, k + 2, k + 1);
        if (!fill) {
            vh.AddVert(uiVertices[3]);
            vh.AddTriangle(k, k + 3, k + 2);
        }
        prevOuter = pos[1];
        prevInner = pos[2];
    }
}
