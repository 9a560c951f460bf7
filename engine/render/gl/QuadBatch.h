#pragma once
// Coloured, textured triangles gathered into as few draw calls as possible: consecutive triangles
// with the same texture and blending go out together. The UI, sprites, lines, trails and particles
// all draw through it. The frame's triangles share one vertex and one index buffer, kept from frame to
// frame: each draw writes after the previous one, and the buffers only grow when they run out of room.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"

namespace engine::gl {

struct QuadVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;
    Vector2 clipPosition;
    Vector4 clipRect{1, 1, 0, 0};  // minimum above maximum: no clipping
};

enum class BlendMode { Alpha, Additive };

// What a frame drew, in all and in its UI pass (the canvases).
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int uiDrawCalls = 0;
    int uiTriangles = 0;
};

class QuadBatch {
  public:
    QuadBatch(GlProgram& program, FrameStats& stats);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts a frame: the buffers are written from their start again.
    void BeginFrame();
    // Starts a pass with this view-projection (flushes what was gathered).
    void Begin(const Matrix4x4& viewProjection);
    // Makes room for triangles of this texture and blending; returns the index of the first new
    // vertex. Flushes first when the state changes.
    std::uint32_t Reserve(const GlTexture& texture, BlendMode blend);
    void AddVertex(const QuadVertex& vertex) { vertices_.push_back(vertex); }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.insert(indices_.end(), {a, b, c});
    }
    // Two triangles over four vertices added in order around the quad.
    void AddQuad(std::uint32_t first);
    void Flush();

  private:
    GlProgram& program_;
    FrameStats& stats_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    // The buffers' sizes and how much of them this frame's draws have used, in vertices and indices.
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    size_t vertexUsed_ = 0, indexUsed_ = 0;
    bool newFrame_ = true;
    Matrix4x4 viewProjection_ = Matrix4x4::identity;
    GlTexture texture_;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<QuadVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine::gl
