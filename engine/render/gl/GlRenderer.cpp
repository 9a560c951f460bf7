/*
 * Draws the loaded scenes with OpenGL. Draw gathers active components into lists, renders cameras
 * with a target texture, then the window's cameras by depth, then the overlay canvases. Within a
 * camera, meshes collect in run_ and leave as instanced calls through DrawMeshRun, while lines,
 * sprites, particles and canvases become triangles in batch_. Both queues hold work back, so one
 * has to be emptied before the other is filled or the GL state changes. Init has to succeed before
 * Draw, with the GL context current throughout.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GeneratedPicture.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/UiDrawer.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRegistry.h"

namespace engine::gl {
namespace {

// One interleaved vertex, read by the mesh shader as attributes 0 to 3 with 3, 3, 2 and 4 floats.
// Upload finds the fields with offsetof, so they may move, but a changed type needs its
// glVertexAttribPointer call changed too.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color;
};

// The instance attributes read these as plain floats.
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float) && sizeof(Color) == 4 * sizeof(float) &&
              sizeof(Vector4) == 4 * sizeof(float));

// The light when a scene has none: from above, a little from the front and the right.
const Vector3 kDefaultLightDirection{0.25f, -1.0f, 0.35f};
// Multiplies white, so a scene without a directional light gets 0.8 of red, green and blue from
// the default direction.
constexpr float kDefaultLightIntensity = 0.8f;
// For a ball whose material has no "_Glossiness". In the fragment shader 0.7 gives a highlight
// exponent of 8 + 0.7 * 120 = 92 and a strength of 0.7.
constexpr float kBallGloss = 0.7f;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Judges by the shader's name. An unlit mesh skips the light, ambient and gloss terms in the
// fragment shader and keeps its plain colour.
bool IsUnlit(const Material& m) {
    std::string_view s = m.shaderName();
    return s.starts_with("Unlit") || s.starts_with("UI/") || s.starts_with("Sprites/") ||
           s.starts_with("GUI/") || s.starts_with("Hidden/") || Contains(s, "Particles") ||
           Contains(s, "Unlit");
}

// One sign is enough to move a mesh from the opaque pass to the sorted, blended one. An ordinary
// material with a colour alpha of 0.5 gets there through the last test; an alpha of 0.9995 still
// counts as opaque. The "_TintColor" alpha is not looked at.
bool IsTransparent(const Material& m) {
    std::string_view s = m.shaderName();
    return m.renderQueue >= 2500 || Contains(s, "Transparent") || Contains(s, "Fade") ||
           Contains(s, "Particles") || s.starts_with("Sprites/") || s.starts_with("UI/") ||
           m.GetFloat("_Mode") >= 2 || m.color().a < 0.999f;
}

// Drawing without a material counts as not additive, so it is alpha blended.
bool IsAdditive(const Material* m) {
    return m && Contains(m->shaderName(), "Additive");
}

// The colour a material draws with: its colour, times twice its tint where it has one.
Color MaterialColor(const Material* m) {
    if (!m) return Color::white;
    Color c = m->color();
    if (m->HasProperty("_TintColor")) {
        // The doubling makes a tint of 0.5 neutral: 0.5 * 2 = 1 leaves the colour as it was.
        // Brighter tints may push red, green and blue above 1, but alpha is held at 1 because it
        // serves as a blend factor.
        c = c * m->GetColor("_TintColor") * 2.0f;
        c.a = std::min(c.a, 1.0f);
    }
    return c;
}

// Takes the hash so far and returns it with these bytes mixed in, so calls can be chained. The
// multiplication after each xor makes the order of the bytes count; its overflow wraps, as
// unsigned arithmetic does.
std::uint64_t Hash(std::uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Lets Upload notice a mesh that was edited in place, where the address stays the same. It walks
// all the mesh's data on each call, so its cost grows with the mesh and with how often it is
// queued.
std::uint64_t HashMesh(const Mesh& mesh) {
    std::uint64_t h = 1469598103934665603ull;
    h = Hash(h, mesh.vertices.data(), mesh.vertices.size() * sizeof(Vector3));
    h = Hash(h, mesh.normals.data(), mesh.normals.size() * sizeof(Vector3));
    h = Hash(h, mesh.uv.data(), mesh.uv.size() * sizeof(Vector2));
    h = Hash(h, mesh.colors.data(), mesh.colors.size() * sizeof(Color));
    h = Hash(h, mesh.triangles.data(), mesh.triangles.size() * sizeof(int));
    // The arrays are hashed as one run of bytes, so their lengths are added to tell the borders
    // apart. Four normals and three colours are both 12 floats and could otherwise hash alike.
    const size_t sizes[] = {mesh.vertices.size(), mesh.normals.size(), mesh.uv.size(), mesh.colors.size()};
    return Hash(h, sizes, sizeof sizes);
}

// Bit n of the mask stands for layer n: layer 5 is seen when the mask has 32 set. The & 31 keeps
// the shift within an int, so layer 33 would test bit 1.
bool InMask(int mask, const GameObject* object) {
    return (mask & (1 << (object->layer() & 31))) != 0;
}

Vector3 CameraPosition(const Camera& camera) {
    return camera.transform()->position();
}

// A camera's rectangle in window pixels.
struct PixelBox {
    GLint x = 0, y = 0;
    GLsizei width = 0, height = 0;

    // Shared edges count as inside, so a box holds itself and two full-window cameras cover one
    // another.
    bool Holds(const PixelBox& other) const {
        return x <= other.x && y <= other.y && x + width >= other.x + other.width &&
               y + height >= other.y + other.height;
    }
};

// In window pixels, or in the target texture's pixels for a camera with a target.
PixelBox BoxOf(const Camera& camera, const Rect& viewport) {
    const Rect r = camera.pixelRect();
    if (camera.targetTexture)
        return {static_cast<GLint>(std::lround(r.x)), static_cast<GLint>(std::lround(r.y)),
                static_cast<GLsizei>(std::lround(r.width)), static_cast<GLsizei>(std::lround(r.height))};
    // Window pixels per screen unit. With a viewport 540 pixels wide at x = 200 and a screen 1080
    // wide, s is 0.5 and a camera rectangle at x = 100 starts at pixel 200 + 100 * 0.5 = 250.
    const float s = viewport.width / static_cast<float>(std::max(1, Screen::width()));
    return {static_cast<GLint>(std::lround(viewport.x + r.x * s)),
            static_cast<GLint>(std::lround(viewport.y + r.y * s)),
            static_cast<GLsizei>(std::lround(r.width * s)), static_cast<GLsizei>(std::lround(r.height * s))};
}

// Skybox belongs here because DrawCamera clears it with the background colour, exactly as it does
// SolidColor.
bool ClearsColour(const Camera& camera) {
    return camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor;
}

// True when a later camera clears colour and depth over the whole rectangle of this one: nothing
// this one draws stays on the screen.
bool ClearedLater(const std::vector<Camera*>& cameras, size_t index, const Rect& viewport) {
    // The list has to be in drawing order and free of cameras with a target texture, whose boxes
    // are in other pixels and could not be compared with these.
    const PixelBox box = BoxOf(*cameras[index], viewport);
    for (size_t later = index + 1; later < cameras.size(); ++later) {
        if (!ClearsColour(*cameras[later])) continue;
        const PixelBox cleared = BoxOf(*cameras[later], viewport);
        // DrawCamera returns before clearing when its box is empty, so an empty box covers
        // nothing, not even another empty one.
        if (cleared.width > 0 && cleared.height > 0 && cleared.Holds(box)) return true;
    }
    return false;
}

}  // namespace

GlRenderer::GlRenderer(std::shared_ptr<GlyphAtlas> atlas) : atlas_(std::move(atlas)) {}

GlRenderer::~GlRenderer() {
    for (auto& [key, target] : targets_) {
        // The reader installed by TargetOf captures this renderer. A texture can outlive the
        // renderer, so the reader is taken away before the framebuffer goes.
        if (auto texture = target.texture.lock()) texture->SetFrameReader(nullptr);
        ReleaseTarget(target);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    for (auto& [key, mesh] : meshes_) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
}

// Needs a current context. On false the members made further down are still null, so Draw must not
// be called.
bool GlRenderer::Init() {
    if (!meshProgram_.Build("mesh", kMeshVertexShader, kMeshFragmentShader)) return false;
    if (!quadProgram_.Build("quad", kQuadVertexShader, kQuadFragmentShader)) return false;
    textures_ = std::make_unique<GlTextures>(atlas_ ? &atlas_->font() : nullptr);
    if (atlas_) textures_->SetAtlas(atlas_->atlas(), atlas_->whiteUv());
    // Has to exist before the first Upload, which records this buffer in the vertex array of each
    // mesh.
    glGenBuffers(1, &instanceVbo_);
    // The batch is handed stats_ and does its counting there; DrawCanvases relies on this to work
    // out the UI's share.
    batch_ = std::make_unique<QuadBatch>(quadProgram_, stats_);
    ui_ = std::make_unique<UiDrawer>(*batch_, *textures_, atlas_.get());
    // The digits for the balls and the disc for untextured particles are made once and kept for
    // the renderer's life. Both work without an atlas, as the font may be null.
    numbers_ = RenderNumberAtlas(atlas_ ? &atlas_->font() : nullptr);
    softDisc_ = RenderSoftDisc(64);
    return true;
}

// Walks the object and its children depth first and appends to the scene's lists. An inactive
// object ends the walk there, so nothing below it is drawn.
void GlRenderer::Collect(GameObject* object, Scene& scene) {
    if (!object->activeInHierarchy()) return;
    for (const auto& component : object->components()) {
        Component* c = component.get();
        // Tested before Renderer, since a MeshRenderer is one too. A disabled one stops at this
        // branch instead of falling through to the quads.
        if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
            if (mesh->isActiveAndEnabled()) scene.meshes.push_back(mesh);
        } else if (auto* renderer = dynamic_cast<Renderer*>(c)) {
            if (renderer->isActiveAndEnabled() &&
                (dynamic_cast<LineRenderer*>(c) || dynamic_cast<TrailRenderer*>(c) ||
                 dynamic_cast<SpriteRenderer*>(c)))
                scene.quads.push_back(renderer);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            if (particles->isActiveAndEnabled() && particles->particleCount() > 0)
                scene.particles.push_back(particles);
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            // Keeps the strongest directional light across all loaded scenes. With equal
            // intensities the one found first stays.
            if (light->isActiveAndEnabled() && light->type == LightType::Directional &&
                (!scene.light || light->intensity > scene.light->intensity))
                scene.light = light;
        }
    }
    for (Transform* child : object->transform()->children())
        Collect(child->gameObject(), scene);
}

// Draws one whole frame into the window's framebuffer. The viewport is the part of the window that
// shows the screen; everything outside it stays black.
void GlRenderer::Draw(int windowWidth, int windowHeight, const Rect& viewport) {
    stats_ = {};
    batch_->BeginFrame();
    // Runs before anything is drawn, so canvases shown by cameras and overlays alike are up to
    // date for this frame.
    ui::Canvas::ForceUpdateCanvases();
    // glClear obeys the scissor box and the depth mask. With either left over from earlier
    // drawing, the bars or the depth buffer would keep old contents.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Tells the atlas how many window pixels one screen unit covers, 0.5 for a 540-pixel viewport
    // on a 1080-unit screen. It is set before any canvas is drawn.
    if (atlas_) atlas_->rasterScale = viewport.width / static_cast<float>(std::max(1, Screen::width()));

    Scene scene;
    for (engine::Scene* s : Runtime::Current().LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            Collect(root, scene);

    std::vector<Camera*> cameras = Camera::allCameras();
    // Lower depths are drawn first and so lie beneath. The sort is stable, so cameras of equal
    // depth keep the order of the list and do not swap from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::vector<ui::Canvas*> roots = ui::UIRegistry::Current().RootCanvases();
    std::stable_sort(roots.begin(), roots.end(),
                     [](ui::Canvas* a, ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<ui::Canvas*> overlays;
    for (ui::Canvas* canvas : roots) {
        if (!canvas->isActiveAndEnabled()) continue;
        // A canvas in a camera mode that has no event camera is drawn as an overlay instead.
        const bool camera =
            canvas->renderMode() != ui::RenderMode::ScreenSpaceOverlay && canvas->eventCamera();
        if (!camera) overlays.push_back(canvas);
    }
    // Textures are rendered before the window, while the camera list still includes the cameras
    // that have a target. DrawTargets binds the window's framebuffer again when it has drawn.
    DrawTargets(cameras, scene, roots);
    std::erase_if(cameras, [](Camera* c) { return c->targetTexture != nullptr; });
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera* camera = cameras[i];
        // Leaves out a camera whose picture would be wiped in full. If a second camera clears the
        // same rectangle, the first costs no draw calls.
        if (ClearedLater(cameras, i, viewport)) continue;
        DrawCamera(*camera, scene, viewport, CanvasesOf(*camera, roots));
    }

    // Cameras switch the scissor test off when they finish. It comes back here to keep overlay
    // canvases out of the black bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
              static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
               static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Overlay canvases are laid out in screen units, so the projection spans the screen's size and
    // the viewport does the scaling to pixels.
    DrawCanvases(overlays, Matrix4x4::Ortho(0, w, 0, h, -10000, 10000));
    glDisable(GL_SCISSOR_TEST);

    // Framebuffers of textures that have gone, and meshes nothing refers to any more, leave the GPU.
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.texture.expired()) {
            // The GL objects are released first, because erasing the entry drops their ids.
            ReleaseTarget(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // The map holds weak references, so it does not keep a mesh alive. Its buffers go at the
        // end of the first frame drawn after the mesh has gone.
        if (it->second.source.expired()) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Keeps the order of roots, which Draw has sorted by sortingOrder, so higher canvases land on top.
std::vector<ui::Canvas*> GlRenderer::CanvasesOf(Camera& camera, const std::vector<ui::Canvas*>& roots) const {
    std::vector<ui::Canvas*> own;
    for (ui::Canvas* canvas : roots) {
        if (!canvas->isActiveAndEnabled()) continue;
        if (canvas->renderMode() == ui::RenderMode::ScreenSpaceCamera && canvas->eventCamera() == &camera)
            own.push_back(canvas);
        // A world-space canvas goes by layer, not by its event camera, so several cameras can show
        // it.
        if (canvas->renderMode() == ui::RenderMode::WorldSpace &&
            InMask(camera.cullingMask, canvas->gameObject()))
            own.push_back(canvas);
    }
    return own;
}

void GlRenderer::ReleaseTarget(Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.color) glDeleteRenderbuffers(1, &target.color);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    // The zeros mark the target as having no framebuffer. DrawTargets and the frame reader test
    // for that, and a second release then deletes nothing.
    target.framebuffer = target.color = target.depth = 0;
}

// Finds or makes the framebuffer for a texture. Making one leaves it bound, and the size is taken
// at that moment and not read again.
GlRenderer::Target& GlRenderer::TargetOf(const std::shared_ptr<RenderTexture>& texture) {
    auto [it, made] = targets_.try_emplace(texture.get());
    Target& target = it->second;
    // An address alone does not identify a texture, since a new one may be allocated where an old
    // one was freed. The expired weak reference reveals that case.
    if (!made && !target.texture.expired()) return target;
    // A new texture (or a new one at the address of one that went).
    ReleaseTarget(target);
    target.texture = texture;
    target.width = texture->width();
    target.height = texture->height();
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenRenderbuffers(1, &target.color);
    glBindRenderbuffer(GL_RENDERBUFFER, target.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, target.width, target.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width, target.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // The entry stays in the map with a live texture and framebuffer 0. Later frames return it at
    // once, so the error is logged a single time and the camera is skipped.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Errorf("Renderer: no framebuffer for a {}x{} target texture", target.width, target.height);
        ReleaseTarget(target);
        return target;
    }
    // What a camera rectangle smaller than the texture leaves is black.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target.width, target.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RenderTexture* key = texture.get();
    // The key is used to search the map and is not dereferenced. If the target has been released,
    // the caller gets no picture. The area counts from the bottom left, as glReadPixels does, and
    // the context has to be current when the reader runs.
    texture->SetFrameReader([this, key](const RenderTexture::Area& area) -> std::optional<RgbPicture> {
        auto found = targets_.find(key);
        if (found == targets_.end() || !found->second.framebuffer) return std::nullopt;
        RgbPicture picture{area.width, area.height, {}};
        picture.pixels.resize(static_cast<size_t>(area.width) * area.height * 3);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, found->second.framebuffer);
        // Rows of three-byte pixels are packed without gaps. With the default alignment of 4, a
        // row of 5 pixels would take 16 bytes instead of 15 and the read would run past the
        // vector.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(area.x, area.y, area.width, area.height, GL_RGB, GL_UNSIGNED_BYTE,
                     picture.pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // GL gives the bottom row first.
        const size_t row = static_cast<size_t>(area.width) * 3;
        // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3,
        // and row 2 stays.
        for (int y = 0; y < area.height / 2; ++y)
            std::swap_ranges(
                picture.pixels.begin() + static_cast<std::ptrdiff_t>(row * y),
                picture.pixels.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                picture.pixels.begin() + static_cast<std::ptrdiff_t>(row * (area.height - 1 - y)));
        return picture;
    });
    return target;
}

// Each target is drawn with a viewport at 0, 0 and the texture's own size. Cameras sharing a
// texture draw into it in depth order, and their clear flags decide what remains of the earlier
// ones.
void GlRenderer::DrawTargets(const std::vector<Camera*>& cameras, const Scene& scene,
                             const std::vector<ui::Canvas*>& roots) {
    bool drawn = false;
    for (Camera* camera : cameras) {
        if (!camera->targetTexture) continue;
        Target& target = TargetOf(camera->targetTexture);
        if (!target.framebuffer) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        DrawCamera(*camera, scene,
                   Rect(0, 0, static_cast<float>(target.width), static_cast<float>(target.height)),
                   CanvasesOf(*camera, roots));
        drawn = true;
    }
    if (drawn) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws canvases in the given order, so later ones cover earlier ones; with the depth test off,
// nothing in the scene can hide them. The callers empty the batch first, as Begin sets a new
// matrix.
void GlRenderer::DrawCanvases(const std::vector<ui::Canvas*>& canvases, const Matrix4x4& viewProjection) {
    if (canvases.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    batch_->Begin(viewProjection);
    // Taken before the canvases and compared after the flush, which sends what is still waiting.
    // If drawCalls goes from 12 to 15, uiDrawCalls grows by 3.
    const FrameStats before = stats_;
    for (ui::Canvas* canvas : canvases)
        ui_->Draw(canvas);
    batch_->Flush();
    stats_.uiDrawCalls += stats_.drawCalls - before.drawCalls;
    stats_.uiTriangles += stats_.triangles - before.triangles;
}

// Draws in four steps: clear, opaque meshes with depth writing, transparent things from far to
// near, then the canvases. It sets the GL state it relies on rather than trusting what the last
// camera left.
void GlRenderer::DrawCamera(Camera& camera, const Scene& scene, const Rect& viewport,
                            const std::vector<ui::Canvas*>& canvases) {
    const PixelBox box = BoxOf(camera, viewport);
    const GLint x = box.x, y = box.y;
    const GLsizei w = box.width, h = box.height;
    // A camera with an empty rectangle neither clears nor draws.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box. Without this, a camera covering part
    // of the window would wipe all of it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            // The background's alpha is not used; cleared pixels are opaque.
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Keeps the colours of earlier cameras but forgets their depth, so this camera's objects
        // appear in front of them.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Vector3 eye = CameraPosition(camera);

    std::vector<Transparent> transparent;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (MeshRenderer* mesh : scene.meshes) {
        if (!InMask(camera.cullingMask, mesh->gameObject())) continue;
        auto material = mesh->sharedMaterial();
        // A mesh without a material counts as opaque, and QueueMesh gives it the default one.
        if (material && IsTransparent(*material)) {
            transparent.push_back(
                {mesh->sortingOrder, (mesh->bounds().center - eye).sqrMagnitude(), mesh, nullptr, nullptr});
            continue;
        }
        QueueMesh(*mesh, camera, viewProjection, scene);
    }
    // Sends the last opaque run while depth writing and culling are still on and blending is off.
    DrawMeshRun(camera, viewProjection, scene);
    for (Renderer* quad : scene.quads)
        if (InMask(camera.cullingMask, quad->gameObject()))
            transparent.push_back(
                {quad->sortingOrder, (quad->bounds().center - eye).sqrMagnitude(), nullptr, quad, nullptr});
    for (ParticleSystem* particles : scene.particles)
        if (InMask(camera.cullingMask, particles->gameObject()))
            transparent.push_back(
                {0, (particles->transform()->position() - eye).sqrMagnitude(), nullptr, nullptr, particles});
    // The sorting order decides first, then the distance, farthest first, so nearer things blend
    // over those behind. Squared distances sort the same way without a root. In order 0, an item
    // at 25 comes before one at 4, and both come before an item of order 1 at 100.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Transparent& a, const Transparent& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });

    // Transparent things are still hidden by opaque ones in front of them, but write no depth, so
    // they do not cut holes in each other. Without culling, both sides of lines and sprites show.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    batch_->Begin(viewProjection);
    for (const Transparent& item : transparent) {
        // The sorted order survives because run_ and batch_ do not hold work at the same time
        // here: the batch is flushed before a mesh is queued, and the run is drawn before any quad
        // is added.
        if (item.mesh) {
            batch_->Flush();
            glEnable(GL_BLEND);
            // Alpha gets a factor of its own so that an opaque picture stays opaque. Source alpha
            // 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour's factors would give 0.25 + 0.5
            // = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            QueueMesh(*item.mesh, camera, viewProjection, scene);
            continue;
        }
        DrawMeshRun(camera, viewProjection, scene);
        if (item.particles) {
            DrawParticles(*item.particles, camera);
        } else if (auto* line = dynamic_cast<LineRenderer*>(item.quad)) {
            DrawLine(*line, camera);
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(item.quad)) {
            DrawTrail(*trail, camera);
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(item.quad)) {
            DrawSprite(*sprite);
        }
    }
    // The list may end with meshes or with quads, so both queues are emptied before the state
    // changes for the canvases.
    DrawMeshRun(camera, viewProjection, scene);
    batch_->Flush();
    glDepthMask(GL_TRUE);
    DrawCanvases(canvases, viewProjection);
    glDisable(GL_SCISSOR_TEST);
}

// Returns the GPU copy of a mesh, made or refreshed when needed, or null when there is nothing to
// draw. The vertex array is set up once per entry; later changes replace the contents of the same
// buffers.
GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->triangles.empty() || mesh->vertices.empty()) return nullptr;
    GpuMesh& gpu = meshes_[mesh.get()];
    const std::uint64_t hash = HashMesh(*mesh);
    // An expired source means a new mesh at an old address. It is uploaded again even if the hash
    // agrees, so that the entry follows the new mesh and is not dropped at the end of the frame.
    if (gpu.vao && gpu.hash == hash && !gpu.source.expired()) return &gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        // Bound before the buffers, because a vertex array records the index buffer and the
        // attribute pointers set while it is bound.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, color)));
        // The instance attributes, read once per object from the instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const auto instanceStride = static_cast<GLsizei>(sizeof(MeshInstance));
        // A matrix attribute takes four locations, one per column: 4 to 7, with column 2 at
        // location 6 and 32 bytes into the model. The divisor of 1 moves on once per instance
        // instead of once per vertex.
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(4 + column);
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
                                  at(offsetof(MeshInstance, model) + column * sizeof(Vector4)));
            glVertexAttribDivisor(4 + column, 1);
        }
        const std::pair<GLuint, size_t> vectors[] = {{8, offsetof(MeshInstance, color)},
                                                     {9, offsetof(MeshInstance, textureScaleOffset)},
                                                     {10, offsetof(MeshInstance, look)}};
        for (const auto& [location, offset] : vectors) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, instanceStride, at(offset));
            glVertexAttribDivisor(location, 1);
        }
        glEnableVertexAttribArray(11);
        glVertexAttribIPointer(11, 2, GL_INT, instanceStride, at(offsetof(MeshInstance, lit)));
        glVertexAttribDivisor(11, 1);
    }
    gpu.source = mesh;
    gpu.hash = hash;
    std::vector<MeshVertex> vertices(mesh->vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh->vertices[i];
        // Normals, texture coordinates and colours may be missing or shorter than the positions.
        // The gaps are filled with up, zero and white; white leaves the material's colour
        // unchanged.
        vertices[i].normal = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up;
        vertices[i].uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2::zero;
        vertices[i].color = i < mesh->colors.size() ? mesh->colors[i] : Color::white;
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh->triangles.size());
    const int count = mesh->vertexCount();
    // Steps by whole triangles and ignores one or two indices left at the end. Seven indices give
    // two triangles.
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        const int a = mesh->triangles[t], b = mesh->triangles[t + 1], c = mesh->triangles[t + 2];
        // A triangle with an index outside the vertices is left out, since the GPU would read
        // beyond the buffer. The rest of the mesh is still drawn.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices.insert(indices.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                       static_cast<std::uint32_t>(c)});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding does not change this mesh's vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(indices.size());
    return &gpu;
}

// Reports through textured which coordinates to use: the caller's own with a real texture, or
// plainUv with the texture that Plain returns.
GlTexture GlRenderer::MaterialTexture(const Material* material, Vector2& plainUv, bool& textured) {
    auto texture = material ? material->mainTexture() : nullptr;
    textured = texture != nullptr;
    if (texture) return textures_->Of(*texture);
    return textures_->Plain(plainUv);
}

// Adds one object to run_, first drawing the run when this object cannot join it. Nothing appears
// until DrawMeshRun is called, so the caller has to finish with it.
void GlRenderer::QueueMesh(MeshRenderer& renderer, Camera& camera, const Matrix4x4& viewProjection,
                           const Scene& scene) {
    auto* filter = renderer.GetComponent<MeshFilter>();
    if (!filter) return;
    GpuMesh* gpu = Upload(filter->sharedMesh());
    // A mesh whose triangles were all left out by Upload has no indices and ends here.
    if (!gpu || gpu->indexCount == 0) return;
    auto material = renderer.sharedMaterial();
    if (!material) material = MeshRenderer::DefaultMaterial();
    const auto texture = material->mainTexture();
    const GLuint textureId = texture ? textures_->Of(*texture).id : textures_->White().id;

    MeshInstance instance;
    instance.model = renderer.transform()->localToWorldMatrix();
    // Triangles run clockwise seen from the front; a mirroring scale turns them around.
    const bool mirrored = instance.model.determinant() < 0;
    // A run shares one mesh, texture and winding, as these are set once per draw call. Colour,
    // gloss and ball number travel with the instance, so balls that share a mesh and a texture fit
    // one call. Just neighbours are joined: the order A, B, A makes three runs.
    if (run_.mesh != gpu || run_.texture != textureId || run_.textured != (texture != nullptr) ||
        run_.mirrored != mirrored)
        DrawMeshRun(camera, viewProjection, scene);
    run_.mesh = gpu;
    run_.texture = textureId;
    run_.textured = texture != nullptr;
    run_.mirrored = mirrored;

    instance.color = MaterialColor(material.get());
    const Vector2 scale = material->mainTextureScale(), offset = material->mainTextureOffset();
    instance.textureScaleOffset = Vector4(scale.x, scale.y, offset.x, offset.y);
    // Either property makes the material a ball. The shader then paints the discs and stripe over
    // the base colour.
    const bool ball = material->HasProperty("_Number") || material->HasProperty("_Stripe");
    const float gloss = material->HasProperty("_Glossiness") ? material->GetFloat("_Glossiness")
                        : ball                               ? kBallGloss
                                                             : 0.0f;
    instance.look = Vector4(gloss, ball ? material->GetFloat("_Stripe") : 0.0f,
                            ball ? material->GetFloat("_Number") : 0.0f, 0.0f);
    // Flags are 0 or 1, as the fragment shader compares them with 1.
    instance.lit = IsUnlit(*material) ? 0 : 1;
    instance.ball = ball ? 1 : 0;
    run_.instances.push_back(instance);
}

// Draws the waiting instances in one call and empties the run. Blending, culling and depth state
// are the caller's; the program, textures, light and winding are set here.
void GlRenderer::DrawMeshRun(Camera& camera, const Matrix4x4& viewProjection, const Scene& scene) {
    // An empty run has a null mesh, so this return also guards the uses of run_.mesh below. It
    // lets callers draw the run without asking whether there is one.
    if (run_.instances.empty()) return;
    meshProgram_.Use();
    meshProgram_.Set("uViewProjection", viewProjection);
    meshProgram_.Set("uHasTexture", run_.textured ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, run_.texture);
    meshProgram_.Set("uTexture", 0);
    Vector3 direction = kDefaultLightDirection.normalized();
    Color light = Color::white * kDefaultLightIntensity;
    if (scene.light) {
        // The direction is the way the light travels; the shader negates it to point towards the
        // light.
        direction = scene.light->transform()->forward();
        light = scene.light->color * scene.light->intensity;
    }
    meshProgram_.Set("uLightDirection", direction);
    meshProgram_.Set("uLightColor", Vector3(light.r, light.g, light.b));
    const Color ambient = RenderSettings::ambientLight();
    meshProgram_.Set("uAmbient", Vector3(ambient.r, ambient.g, ambient.b));
    meshProgram_.Set("uCameraPosition", CameraPosition(camera));
    glActiveTexture(GL_TEXTURE1);
    // Bound for all meshes, balls or not, so the digits need not split a run. Unit 0 keeps the
    // mesh's own texture and is made active again afterwards.
    glBindTexture(GL_TEXTURE_2D, textures_->Of(*numbers_).id);
    meshProgram_.Set("uDigits", 1);
    glActiveTexture(GL_TEXTURE0);
    // Keeps back-face culling right for mirrored objects. Where culling is off, it still decides
    // gl_FrontFacing, by which the shader turns normals towards the viewer.
    glFrontFace(run_.mirrored ? GL_CCW : GL_CW);

    const auto count = static_cast<GLsizei>(run_.instances.size());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Replaces the whole buffer for each run. The vertex arrays refer to the buffer by name, so
    // they see the new contents without being set up again.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(run_.instances.size() * sizeof(MeshInstance)),
                 run_.instances.data(), GL_STREAM_DRAW);
    glBindVertexArray(run_.mesh->vao);
    glDrawElementsInstanced(GL_TRIANGLES, run_.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    // Counts all the copies: a mesh of 36 indices drawn 10 times adds 36 / 3 * 10 = 120.
    stats_.triangles += run_.mesh->indexCount / 3 * count;
    run_.instances.clear();
    // With no mesh, the next QueueMesh sees a difference and starts a fresh run.
    run_.mesh = nullptr;
}

// Turns a row of points into a ribbon that faces the camera, two vertices to a point. Widths and
// colours need an entry for each point. At least two points are required, which also keeps n - 1
// from being zero.
void GlRenderer::DrawStrip(const std::vector<Vector3>& points, const std::vector<float>& widths,
                           const std::vector<Color>& colors, const Material* material, Camera& camera) {
    if (points.size() < 2) return;
    Vector2 plainUv;
    bool textured = false;
    const GlTexture texture = MaterialTexture(material, plainUv, textured);
    const Color tint = MaterialColor(material);
    const std::uint32_t first =
        batch_->Reserve(texture, IsAdditive(material) ? BlendMode::Additive : BlendMode::Alpha);
    const Vector3 eye = CameraPosition(camera);
    const Vector3 back = -camera.transform()->forward();
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next, so a bend is shared by both
        // segments. At the ends the point itself stands in for the missing neighbour.
        const Vector3 tangent = (points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]).normalized();
        // An orthographic camera looks along one direction everywhere; for a perspective camera
        // the direction to the eye differs from point to point.
        const Vector3 toEye = camera.orthographic ? back : (eye - points[i]).normalized();
        Vector3 side = Vector3::Cross(tangent, toEye);
        // A line running straight at the eye has no sideways direction, as the cross product is
        // almost zero. The camera's right gives the ribbon a width there instead of an unusable
        // vector.
        if (side.sqrMagnitude() < 1e-10f) side = camera.transform()->right();
        side = side.normalized() * (widths[i] / 2);
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        const Color32 color = Color32(colors[i] * tint);
        QuadVertex a, b;
        a.position = points[i] - side;
        b.position = points[i] + side;
        // A texture is stretched once along the ribbon and once across it. Without one, all
        // vertices read the same spot.
        a.uv = textured ? Vector2(u, 0) : plainUv;
        b.uv = textured ? Vector2(u, 1) : plainUv;
        a.color = b.color = color;
        batch_->AddVertex(a);
        batch_->AddVertex(b);
    }
    // Point i owns vertices k and k + 1, and the next point k + 2 and k + 3. If first is 100, the
    // segment at i = 1 has k = 102 and the triangles 102, 103, 105 and 102, 105, 104.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t k = first + 2 * i;
        batch_->AddTriangle(k, k + 1, k + 3);
        batch_->AddTriangle(k, k + 3, k + 2);
    }
}

void GlRenderer::DrawLine(LineRenderer& line, Camera& camera) {
    const int count = line.positionCount();
    if (count < 2) return;
    std::vector<Vector3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    // A loop repeats its first point to close the ring. Four points give five entries, the last
    // with index 4 % 4 = 0, and t runs 0, 0.25, 0.5, 0.75, 1.
    const int total = count + (line.loop ? 1 : 0);
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(total - 1);
        points.push_back(line.GetWorldPosition(i % count));
        widths.push_back(line.WidthAt(t) * line.widthMultiplier);
        colors.push_back(line.ColorAt(t));
    }
    DrawStrip(points, widths, colors, line.sharedMaterial().get(), camera);
}

void GlRenderer::DrawTrail(TrailRenderer& trail, Camera& camera) {
    std::vector<Vector3> points = trail.GetPositions();
    if (points.size() < 2) return;
    // The trail starts at the object (the newest point) and fades to its end.
    std::reverse(points.begin(), points.end());
    std::vector<float> widths;
    std::vector<Color> colors;
    for (size_t i = 0; i < points.size(); ++i) {
        // Spaced by the number of points, not by their distance. A trail of three points from
        // width 0.2 to 0 gets 0.2, 0.1 and 0.
        const float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        widths.push_back(Mathf::Lerp(trail.startWidth, trail.endWidth, t) * trail.widthMultiplier);
        colors.push_back(Color::Lerp(trail.startColor, trail.endColor, t));
    }
    DrawStrip(points, widths, colors, trail.sharedMaterial().get(), camera);
}

// Builds one quad from the sprite's local bounds, flat at z = 0, and carries its corners into the
// world with the object's matrix.
void GlRenderer::DrawSprite(SpriteRenderer& renderer) {
    if (!renderer.sprite) return;
    const Bounds b = renderer.localBounds();
    const Matrix4x4 model = renderer.transform()->localToWorldMatrix();
    const GlTexture texture = textures_->OfSprite(*renderer.sprite);
    const Color32 color = Color32(renderer.color * MaterialColor(renderer.sharedMaterial().get()));
    // Flipping swaps the texture coordinates and leaves the corners in place: with flipX, u runs
    // from 1 to 0, so the picture mirrors within the same rectangle.
    const float u0 = renderer.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = renderer.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const Vector3 lo = b.min(), hi = b.max();
    const std::uint32_t first = batch_->Reserve(texture, BlendMode::Alpha);
    const Vector3 corners[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
    const Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    for (int i = 0; i < 4; ++i) {
        QuadVertex v;
        v.position = model.MultiplyPoint3x4(corners[i]);
        v.uv = uvs[i];
        v.color = color;
        batch_->AddVertex(v);
    }
    batch_->AddQuad(first);
}

// Draws the particles as squares parallel to the camera's image plane, in the order GetParticles
// gives; they are not sorted among themselves.
void GlRenderer::DrawParticles(ParticleSystem& system, Camera& camera) {
    std::vector<ParticleSystem::Particle> particles;
    system.GetParticles(particles);
    if (particles.empty()) return;
    auto* renderer = system.GetComponent<Renderer>();
    // A mesh renderer on the same object does not lend its material to the particles. They are
    // then white times their own colour, alpha blended, with the soft disc.
    const Material* material =
        renderer && !dynamic_cast<MeshRenderer*>(renderer) ? renderer->sharedMaterial().get() : nullptr;
    GlTexture texture = textures_->Of(*softDisc_);
    if (material && material->mainTexture()) texture = textures_->Of(*material->mainTexture());
    const Color tint = MaterialColor(material);
    const bool local = system.main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4 model = system.transform()->localToWorldMatrix();
    const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
    const BlendMode blend = IsAdditive(material) ? BlendMode::Additive : BlendMode::Alpha;
    for (const auto& p : particles) {
        // Local particles follow the system's transform, while others are already in world space.
        // The matrix moves just the centre, so the object's scale does not change a particle's
        // size.
        const Vector3 centre = local ? model.MultiplyPoint3x4(p.position) : p.position;
        const float half = p.startSize / 2;
        const float angle = p.rotation * Mathf::Deg2Rad;
        // Turns the camera's axes by the angle. At 90 degrees x points along up and y along minus
        // right, a quarter turn counterclockwise on the screen.
        const Vector3 x = (right * std::cos(angle) + up * std::sin(angle)) * half;
        const Vector3 y = (up * std::cos(angle) - right * std::sin(angle)) * half;
        // Fades out over the last part of its life.
        Color c = p.startColor * tint;
        // Full strength until 30% of the life is left, then a straight fade. With a lifetime of 2
        // the fade starts at 0.6 remaining, and 0.3 remaining gives half the alpha. A lifetime of
        // 0 skips the division.
        if (p.startLifetime > 0) c.a *= Mathf::Clamp01(p.remainingLifetime / (p.startLifetime * 0.3f));
        const std::uint32_t first = batch_->Reserve(texture, blend);
        const Vector3 corners[4] = {centre - x - y, centre - x + y, centre + x + y, centre + x - y};
        const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            QuadVertex v;
            v.position = corners[i];
            v.uv = uvs[i];
            v.color = Color32(c);
            batch_->AddVertex(v);
        }
        batch_->AddQuad(first);
    }
}

// Reads from the framebuffer that is bound for reading, which is the window's after Draw. Call it
// before the buffers are swapped, since the back buffer's contents are undefined afterwards.
std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> line(row);
    // OpenGL gives the bottom row first, so rows are exchanged around the middle to start from the
    // top. An odd middle row stays where it is.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + row * static_cast<size_t>(y);
        std::uint8_t* b = pixels.data() + row * static_cast<size_t>(height - 1 - y);
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    return pixels;
}

}  // namespace engine::gl
