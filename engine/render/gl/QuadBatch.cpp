/*
 * Streams gathered triangles to OpenGL. A caller takes a first index from Reserve and appends
 * vertices and indices on the CPU; Flush then uploads both lists and draws them with one call. A
 * change of texture, blending, pass or frame flushes what was gathered before it, while the last
 * triangles wait for an explicit Flush. The write positions vertexUsed_ and indexUsed_ advance
 * with each draw and return to zero in BeginFrame or when the storage grows.
 */
#include "engine/render/gl/QuadBatch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine::gl {
namespace {

// Copies the bytes into the bound buffer at the offset.
void Write(GLenum target, size_t offset, const void* data, size_t bytes, GLbitfield access) {
    void* to =
        glMapBufferRange(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), access);
    if (to) {
        std::memcpy(to, data, bytes);
        glUnmapBuffer(target);
    } else {
        glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    }
}

}  // namespace

// The vertex array records the index buffer binding and, for each attribute, the vertex buffer
// bound when its pointer is set, so both buffers are bound first. No storage is allocated here:
// with capacities of zero, the first draw takes the grow path in Flush.
QuadBatch::QuadBatch(GlProgram& program, FrameStats& stats) : program_(program), stats_(stats) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, clipPosition)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, clipRect)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::BeginFrame() {
    // Has to come before the resets: a draw made here moves the write positions and clears
    // newFrame_.
    Flush();
    vertexUsed_ = indexUsed_ = 0;
    newFrame_ = true;
}

void QuadBatch::Begin(const Matrix4x4& viewProjection) {
    // Flush applies viewProjection_ to everything gathered, so the old pass must go out before the
    // matrix is replaced.
    Flush();
    viewProjection_ = viewProjection;
}

// Call it before adding the vertices: a flush empties vertices_, and the returned index counts
// from the start of the current batch, not of the GPU buffer.
std::uint32_t QuadBatch::Reserve(const GlTexture& texture, BlendMode blend) {
    if (!indices_.empty() && (texture.id != texture_.id || blend != blend_)) Flush();
    texture_ = texture;
    blend_ = blend;
    return static_cast<std::uint32_t>(vertices_.size());
}

void QuadBatch::AddQuad(std::uint32_t first) {
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void QuadBatch::Flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    program_.Use();
    program_.Set("uViewProjection", viewProjection_);
    program_.Set("uTexture", 0);
    program_.Set("uAlphaOnly", texture_.alphaOnly ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.id);
    glEnable(GL_BLEND);
    if (blend_ == BlendMode::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0.5 gives 0.5 +
        // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // Out of room: larger storage, at least twice what this draw needs (the draws already made keep
    // reading the storage they were given). A new frame writes from the start again and lets the
    // driver drop what the last frame's draws read; within a frame each draw writes after the last
    // one, unsynchronised, as nothing drawn reads those bytes.
    const bool grow =
        vertexUsed_ + vertices_.size() > vertexCapacity_ || indexUsed_ + indices_.size() > indexCapacity_;
    if (grow) {
        // A first draw of 100 vertices gets room for 4096. The minimums match quads: 1024 quads
        // are 4096 vertices and 6144 indices. Both buffers are replaced even if one ran out, since
        // both positions restart.
        vertexCapacity_ = std::max({2 * vertexCapacity_, 2 * vertices_.size(), size_t{4096}});
        indexCapacity_ = std::max({2 * indexCapacity_, 2 * indices_.size(), size_t{6144}});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(QuadVertex)), nullptr,
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_ * sizeof(std::uint32_t)),
                     nullptr, GL_STREAM_DRAW);
        vertexUsed_ = indexUsed_ = 0;
    }
    const GLbitfield access =
        GL_MAP_WRITE_BIT | (newFrame_ && !grow ? GL_MAP_INVALIDATE_BUFFER_BIT
                                               : GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    newFrame_ = false;
    Write(GL_ARRAY_BUFFER, vertexUsed_ * sizeof(QuadVertex), vertices_.data(),
          vertices_.size() * sizeof(QuadVertex), access);
    Write(GL_ELEMENT_ARRAY_BUFFER, indexUsed_ * sizeof(std::uint32_t), indices_.data(),
          indices_.size() * sizeof(std::uint32_t), access);
    // The indices stay relative to this batch and the base vertex shifts them: with vertexUsed_ at
    // 400, index 3 reads vertex 403.
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(indexUsed_ * sizeof(std::uint32_t)),
                             static_cast<GLint>(vertexUsed_));
    vertexUsed_ += vertices_.size();
    indexUsed_ += indices_.size();
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices_.size() / 3);
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::gl
