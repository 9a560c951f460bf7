/*
 * Collects vertices and triangle indices for a mesh, and hands them out either as an indexed mesh
 * or as a flat stream of triangle corners. Indices refer to positions in the vertex list, so
 * vertices must be added before the triangles that use them, and both lists are cleared together.
 */
#include "engine/ui/graphics/VertexHelper.h"

#include "engine/core/Log.h"

namespace engine::ui {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
    vertices_.push_back(UIVertex::Make(position, color, uv0));
}

// One bad index rejects the whole triangle, which keeps the unchecked lookup in GetUIVertexStream
// within bounds.
void VertexHelper::AddTriangle(int a, int b, int c) {
    int n = currentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
        Log::Errorf("VertexHelper.AddTriangle: index out of range ({}, {}, {} of {} vertices)", a, b, c, n);
        return;
    }
    indices_.insert(indices_.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    int start = currentVertCount();
    for (const UIVertex& v : quad)
        vertices_.push_back(v);
    // The triangles share the diagonal from corner 0 to corner 2: with four vertices already
    // present they are (4, 5, 6) and (6, 7, 4).
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    int start = currentVertCount();
    for (const UIVertex& v : stream)
        vertices_.push_back(v);
    // One or two leftover vertices are stored but not drawn: seven vertices give two triangles.
    for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3)
        indices_.insert(indices_.end(), {start + i, start + i + 1, start + i + 2});
}

// On a bad index the caller's vertex keeps its old contents.
void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    if (index < 0 || index >= currentVertCount()) {
        Log::Errorf("VertexHelper.PopulateUIVertex: index {} out of range", index);
        return;
    }
    vertex = vertices_[static_cast<size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (index < 0 || index >= currentVertCount()) {
        Log::Errorf("VertexHelper.SetUIVertex: index {} out of range", index);
        return;
    }
    vertices_[static_cast<size_t>(index)] = vertex;
}

// Shared vertices are repeated, so a quad's four vertices become six.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (int i : indices_)
        stream.push_back(vertices_[static_cast<size_t>(i)]);
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
    mesh.vertices = vertices_;
    mesh.indices = indices_;
}

}  // namespace engine::ui
