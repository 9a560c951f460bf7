#pragma once
// A sprite on the canvas: drawn whole (Simple) or partly (Filled, by fillAmount along a direction
// or around a corner or the centre). Sprites carry no borders, so Sliced and Tiled draw as Simple.
//
// Raycasts hit the whole rectangle unless alphaHitTestMinimumThreshold is above 0: then a point
// hits only where the sprite's alpha (when the sprite carries alpha data) reaches the threshold,
// so a round button ignores touches on its transparent corners.
#include <memory>

#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/graphics/MaskableGraphic.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine {
struct Sprite;
}

namespace engine::ui {

class Image : public MaskableGraphic, public ICanvasRaycastFilter, public ILayoutElement {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    Image() = default;
    Image(const Image& other) = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    // The override sprite when set, else the sprite.
    Sprite* activeSprite() const;

    Type type() const { return type_; }
    void SetType(Type type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return fillAmount_; }
    // Kept within 0 to 1.
    void SetFillAmount(float amount);
    // One of the Origin enums above, as a number, for the fill method in use.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1.0f;
    float alphaHitTestMinimumThreshold = 0.0f;

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels (anchors joined) and takes the sprite's pivot.
    void SetNativeSize() override;
    // The part of the rectangle the sprite covers (smaller than the rectangle with preserveAspect).
    Rect DrawingRect() const;

    bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) override;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    void AddQuad(VertexHelper& vh, const Rect& position, const Rect& uv);
    void AddRadialFill(VertexHelper& vh, const Rect& r);

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine::ui
