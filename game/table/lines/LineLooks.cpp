/*
 * Fits dashes to a line's length, hides the ghost ball off the table and draws an object's outline
 * lines. LineMaterialCtl acts only when UpdateLine is called; the other two refresh in Update.
 */
#include "table/lines/LineLooks.h"

#include "core/Tools.h"
#include "engine/render/MeshFilter.h"

void LineMaterialCtl::UpdateLine() {
    if (!material_line || !line) return;
    float length = 0;
    for (int i = 1; i < line->positionCount(); ++i)
        length += engine::Vector3::Distance(line->GetPosition(i - 1), line->GetPosition(i));
    material_line->SetMainTextureScale({length * kTilesPerUnit, 1});
}

void AimSphere::Update() {
    const bool shown = !Tools::OutTable(transform()->localPosition());
    if (mr) mr->SetEnabled(shown);
    if (child) child->SetActive(shown);
}

void LinesDislayer::Start() {
    engine::Transform* parent = transform()->parent();
    auto* filter = parent ? parent->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
    if (filter && filter->sharedMesh()) vertices = filter->sharedMesh()->vertices;
}

void LinesDislayer::Update() {
    engine::Transform* parent = transform()->parent();
    // The highest index used below is 16, so 17 vertices are the least that will do.
    if (!parent || vertices.size() < 17) return;
    // Transformed anew in each update, so the lines follow the parent as it moves.
    auto at = [&](size_t i) { return parent->TransformPoint(vertices[i]); };
    auto draw = [](engine::LineRenderer* line, const engine::Vector3& a, const engine::Vector3& b) {
        if (!line) return;
        line->SetPositions({a + (a - b).normalized() * 10.0f, a, a, b + (b - a).normalized() * 10.0f});
    };
    draw(topLine.Get(), at(1), at(4));
    draw(downLine.Get(), at(10), at(16));
    draw(rightLine.Get(), at(1), at(16));
    draw(leftLine.Get(), at(4), at(10));
}
