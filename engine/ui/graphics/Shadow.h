#pragma once
// Mesh effects: a shadow draws a copy of the graphic's mesh behind it, moved by effectDistance in
// effectColor; an outline draws four such copies (one per diagonal).
#include "engine/core/math/Math.h"
#include "engine/ui/graphics/BaseMeshEffect.h"

namespace engine::ui {

class Shadow : public BaseMeshEffect {
  public:
    Shadow() = default;
    Shadow(const Shadow& other) = default;

    const Color& effectColor() const { return effectColor_; }
    void SetEffectColor(const Color& color);
    const Vector2& effectDistance() const { return effectDistance_; }
    void SetEffectDistance(const Vector2& distance);
    // The copies take the graphic's alpha times the effect colour's.
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& vh) override;

  protected:
    // Appends a copy of the first `count` vertices of `stream`, moved and recoloured.
    void ApplyShadow(std::vector<UIVertex>& stream, size_t count, const Vector2& offset) const;

  private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
};

class Outline : public Shadow {
  public:
    Outline() = default;
    Outline(const Outline& other) = default;

    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine::ui
