#pragma once
// The base of everything a canvas draws: a colour, a mesh built from the element's rectangle, and
// the raycast test the event system uses.
//
// A subclass builds its own mesh by overriding OnPopulateMesh (positions in the element's local
// space); mesh() rebuilds it when something changed (SetVerticesDirty, a new size, a mesh effect).
// Nothing is drawn headless: the renderer reads mesh(), drawColor() and the clipping of
// MaskableGraphic.
#include <cstdint>

#include "engine/core/math/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/graphics/VertexHelper.h"

namespace engine {
class Camera;
struct Texture;
}  // namespace engine

namespace engine::ui {

class Canvas;

// What the canvas keeps per drawn element besides the graphic's own colour: a tint (set by control
// transitions) and an alpha (cross-fades).
struct CanvasRenderer {
    Color color = Color::white;
    bool cull = false;
    float GetAlpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
};

class Graphic : public UIBehaviour {
  public:
    Graphic() = default;
    Graphic(const Graphic& other) = default;

    const Color& color() const { return color_; }
    void SetColor(const Color& value);

    bool raycastTarget = true;
    // Shrinks (positive) or grows the raycast area: left, bottom, right, top.
    Vector4 raycastPadding;

    CanvasRenderer& canvasRenderer() { return canvasRenderer_; }
    const CanvasRenderer& canvasRenderer() const { return canvasRenderer_; }
    // The nearest canvas above (or on) the element.
    Canvas* canvas() const;
    virtual const Texture* mainTexture() const { return nullptr; }

    // The colour to draw with: colour x tint, alpha also x the canvas groups' alpha.
    Color drawColor() const;

    void SetAllDirty();
    void SetVerticesDirty();
    void SetMaterialDirty() {}
    void SetLayoutDirty();
    // The mesh, rebuilt first when it is out of date.
    const UIMesh& mesh();
    void Rebuild();
    // Meshes built so far (tests see that nothing is rebuilt needlessly).
    std::uint64_t rebuildCount() const { return rebuildCount_; }

    // Filters on the element and its parents (canvas groups, masks, raycast filters) accept a hit
    // at the screen point.
    virtual bool Raycast(const Vector2& screenPoint, Camera* eventCamera);

    // Transitions; headless they take effect at once.
    void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    Rect GetPixelAdjustedRect() const;
    virtual void SetNativeSize() {}

    // A graphic needs a rect transform: one replaces a plain transform (overrides call this).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

  protected:
    // Builds the mesh; the default is the element's rectangle in its colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // True when the mesh depends on something that changed outside the element (a text's glyphs).
    virtual bool MeshOutOfDate() const { return false; }

  private:
    Color color_ = Color::white;
    CanvasRenderer canvasRenderer_;
    UIMesh mesh_;
    bool verticesDirty_ = true;
    Rect builtRect_;
    std::uint64_t rebuildCount_ = 0;
};

}  // namespace engine::ui
