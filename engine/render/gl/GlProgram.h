#pragma once
// An OpenGL shader program of the desktop renderer, with its uniform locations looked up once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/math/Math.h"

namespace engine::gl {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false (logged with the compiler's message) on failure.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    GLint Location(const char* uniform);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const Vector2& value);
    void Set(const char* uniform, const Vector3& value);
    void Set(const char* uniform, const Vector4& value);
    void Set(const char* uniform, const Color& value);
    void Set(const char* uniform, const Matrix4x4& value);

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

// The sources of the renderer's two programs: lit and unlit meshes, and coloured, textured,
// clipped triangles (UI, sprites, lines, particles).
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kQuadVertexShader;
extern const char* const kQuadFragmentShader;

}  // namespace engine::gl
