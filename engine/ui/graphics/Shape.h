#pragma once
// A graphic drawn as one flat shape filling its rectangle, for art that has no picture: a rounded
// panel, a disc, a five-point star, a rhombus or a heart, each with an optional border of its own
// colour. The fill takes the graphic's colour; the border's alpha is multiplied by it too, so a fade
// of the graphic fades both. Raycasts hit the whole rectangle, like an Image.
#include "engine/ui/graphics/MaskableGraphic.h"

namespace engine::ui {

class Shape : public MaskableGraphic {
  public:
    enum class Kind { RoundedRect, Disc, Star, Rhombus, Heart };

    Shape() = default;
    Shape(const Shape& other) = default;

    Kind kind() const { return kind_; }
    void SetKind(Kind kind);
    // Corner radius of a rounded panel (kept within half the shorter side).
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);
    // 0 draws no border.
    float borderWidth() const { return borderWidth_; }
    void SetBorderWidth(float width);
    const Color& borderColor() const { return borderColor_; }
    void SetBorderColor(const Color& color);

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    Kind kind_ = Kind::RoundedRect;
    float cornerRadius_ = 24;
    float borderWidth_ = 0;
    Color borderColor_ = Color::white;
};

}  // namespace engine::ui
