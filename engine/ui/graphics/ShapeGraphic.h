#pragma once
// A graphic drawn as a filled shape inside its rectangle: a disc, a ring, a rounded panel with a
// border, a five-point star, a rhombus, a lightning bolt or a heart. The art of a screen without picture
// files (coins, stars, diamonds, energy, panels) is made of these; the mesh is all there is, so
// the shape draws the same in every back end that draws UI meshes.
#include "engine/ui/graphics/MaskableGraphic.h"

namespace engine::ui {

class ShapeGraphic : public MaskableGraphic {
  public:
    enum class Shape { Disc, Ring, RoundedRect, Star, Rhombus, Bolt, Heart };

    ShapeGraphic() = default;
    ShapeGraphic(const ShapeGraphic& other) = default;

    Shape shape() const { return shape_; }
    void SetShape(Shape shape);
    // RoundedRect: the corner radius (clamped to half the smaller side).
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);
    // RoundedRect and Disc: a border of that width in borderColor (0: none); Ring: the ring's width.
    float borderWidth() const { return borderWidth_; }
    void SetBorderWidth(float width);
    const Color& borderColor() const { return borderColor_; }
    void SetBorderColor(const Color& color);

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    Shape shape_ = Shape::RoundedRect;
    float cornerRadius_ = 24;
    float borderWidth_ = 0;
    Color borderColor_ = Color::white;
};

}  // namespace engine::ui
