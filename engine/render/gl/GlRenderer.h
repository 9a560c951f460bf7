#pragma once
// The OpenGL 3.3 renderer of the desktop window. Each frame it draws what the current Runtime
// holds: the enabled cameras in order of depth (viewport, clear flags, culling mask, perspective or
// orthographic), each with its opaque meshes, then its transparent meshes, sprites, lines, trails
// and particles from back to front, then the canvases it renders; overlay canvases go on top.
// Meshes are lit by one directional light and the ambient light. A camera with a target texture is
// drawn first, into the texture's own framebuffer (kept on the GPU until the texture goes), and not
// on the screen; the texture then reads its last frame back through the renderer.
//
// Few draw calls for the same picture: a camera whose whole rectangle a later camera clears again
// is not drawn (nothing of it would stay on the screen), and consecutive meshes that share a mesh,
// a texture and a winding go out as one instanced draw (in their order, so that the pixels are
// those of one draw after the other).
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/QuadBatch.h"

namespace engine {
class Camera;
class GameObject;
class GlyphAtlas;
class Light;
class LineRenderer;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class RenderTexture;
class SpriteRenderer;
class TrailRenderer;
struct Texture;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace engine::gl {

class UiDrawer;

class GlRenderer {
  public:
    // The atlas (may be null: no text) also lends its opaque block to untextured triangles.
    explicit GlRenderer(std::shared_ptr<GlyphAtlas> atlas);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs the window's context current; false (logged) when the shaders do not build.
    bool Init();
    // Draws the frame into the window of the size; the screen fills `viewport` (window pixels,
    // from the bottom left), the rest is black.
    void Draw(int windowWidth, int windowHeight, const Rect& viewport);
    const FrameStats& lastFrame() const { return stats_; }
    // The window's pixels, RGBA, rows from the top.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

  private:
    struct GpuMesh {
        std::weak_ptr<Mesh> source;
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint64_t hash = 0;
        int indexCount = 0;
    };
    struct Scene {
        std::vector<MeshRenderer*> meshes;
        std::vector<Renderer*> quads;  // sprites, lines and trails
        std::vector<ParticleSystem*> particles;
        Light* light = nullptr;
    };
    // What one object of an instanced mesh draw brings (the layout of the instance attributes).
    struct MeshInstance {
        Matrix4x4 model;
        Color color;
        Vector4 textureScaleOffset;
        Vector4 look;  // gloss, stripe, number, unused
        std::int32_t lit = 0;
        std::int32_t ball = 0;
    };
    // Meshes gathered for one instanced draw.
    struct MeshRun {
        GpuMesh* mesh = nullptr;
        GLuint texture = 0;
        bool textured = false;
        bool mirrored = false;
        std::vector<MeshInstance> instances;
    };
    // A target texture's framebuffer.
    struct Target {
        std::weak_ptr<RenderTexture> texture;
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct Transparent {
        int sortingOrder;
        float distance;
        MeshRenderer* mesh;
        Renderer* quad;
        ParticleSystem* particles;
    };

    void Collect(GameObject* object, Scene& scene);
    // Draws the cameras that have a target texture into their framebuffers.
    void DrawTargets(const std::vector<Camera*>& cameras, const Scene& scene,
                     const std::vector<ui::Canvas*>& roots);
    Target& TargetOf(const std::shared_ptr<RenderTexture>& texture);
    std::vector<ui::Canvas*> CanvasesOf(Camera& camera, const std::vector<ui::Canvas*>& roots) const;
    void ReleaseTarget(Target& target);
    void DrawCamera(Camera& camera, const Scene& scene, const Rect& viewport,
                    const std::vector<ui::Canvas*>& canvases);
    // Adds the mesh to the run, drawing the run first when the mesh cannot join it.
    void QueueMesh(MeshRenderer& renderer, Camera& camera, const Matrix4x4& viewProjection,
                   const Scene& scene);
    void DrawMeshRun(Camera& camera, const Matrix4x4& viewProjection, const Scene& scene);
    void DrawLine(LineRenderer& line, Camera& camera);
    void DrawTrail(TrailRenderer& trail, Camera& camera);
    void DrawStrip(const std::vector<Vector3>& points, const std::vector<float>& widths,
                   const std::vector<Color>& colors, const Material* material, Camera& camera);
    void DrawSprite(SpriteRenderer& sprite);
    void DrawParticles(ParticleSystem& system, Camera& camera);
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    GlTexture MaterialTexture(const Material* material, Vector2& plainUv, bool& textured);
    void DrawCanvases(const std::vector<ui::Canvas*>& canvases, const Matrix4x4& viewProjection);

    std::shared_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<GlTextures> textures_;
    GlProgram meshProgram_;
    GlProgram quadProgram_;
    FrameStats stats_;
    std::unique_ptr<QuadBatch> batch_;
    std::unique_ptr<UiDrawer> ui_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const RenderTexture*, Target> targets_;
    GLuint instanceVbo_ = 0;
    MeshRun run_;
    std::shared_ptr<Texture> numbers_;
    std::shared_ptr<Texture> softDisc_;
};

}  // namespace engine::gl
