#pragma once
// Draws canvases: every active graphic in hierarchy order (nested canvases that override sorting
// by their own order), with its tint, canvas-group alpha and mask clipping, through one batch so
// that a screen of plain panels and text costs a few draw calls. Images whose sprite has no
// picture draw a generated picture: a rounded panel in the colour of the sprite's name with its
// label.
#include <optional>
#include <vector>

#include "engine/render/gl/QuadBatch.h"

namespace engine {
class GlyphAtlas;
class GameObject;
namespace ui {
class Canvas;
class Graphic;
class Image;
}  // namespace ui
}  // namespace engine

namespace engine::gl {

class UiDrawer {
  public:
    UiDrawer(QuadBatch& batch, GlTextures& textures, GlyphAtlas* atlas)
        : batch_(batch), textures_(textures), atlas_(atlas) {}

    // Draws a root canvas and the canvases below it into the batch (whose pass is begun).
    void Draw(ui::Canvas* root);

  private:
    struct List {
        int order;
        std::vector<ui::Graphic*> graphics;
    };
    void Collect(GameObject* object, size_t list, std::vector<List>& lists);
    void DrawGraphic(ui::Graphic* graphic);
    void DrawGeneratedImage(ui::Image& image, const Color& tint, const Matrix4x4& toWorld,
                            const std::optional<Rect>& clip);

    QuadBatch& batch_;
    GlTextures& textures_;
    GlyphAtlas* atlas_;
    Matrix4x4 rootFromWorld_ = Matrix4x4::identity;
};

}  // namespace engine::gl
