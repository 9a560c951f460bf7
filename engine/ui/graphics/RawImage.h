#pragma once
// A texture on the canvas, showing the part uvRect selects (scrolling stripes, sprite sheets).
#include <memory>

#include "engine/ui/graphics/MaskableGraphic.h"

namespace engine {
struct Texture;
}

namespace engine::ui {

class RawImage : public MaskableGraphic {
  public:
    RawImage() = default;
    RawImage(const RawImage& other) = default;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& rect);

    const Texture* mainTexture() const override { return texture_.get(); }
    // Sizes the rectangle to the texture's pixels times the uv rectangle's size (anchors joined).
    void SetNativeSize() override;

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
