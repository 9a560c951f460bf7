#pragma once
// A UI graphic that draws a filled disc sector (fill) or a ring, as much of the full circle as its
// fill amount says, starting on the left edge and going on through the bottom edge.
#include <array>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/graphics/MaskableGraphic.h"

class DrawSquald : public engine::ui::MaskableGraphic {
  public:
    DrawSquald() = default;
    DrawSquald(const DrawSquald& other) = default;

    std::shared_ptr<engine::Texture> m_Texture;
    bool fill = true;
    // Ring width in UI units.
    int thickness = 5;
    // Segments of the full circle.
    int segments = 360;

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    const std::shared_ptr<engine::Texture>& texture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<engine::Texture> value);
    // The graphic's texture; none draws in the UI's plain white.
    const engine::Texture* mainTexture() const override { return m_Texture.get(); }

  protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

  private:
    float fillAmount = 0;
    std::array<engine::ui::UIVertex, 4> uiVertices{};
    std::array<engine::Vector2, 4> uvs{engine::Vector2{0, 1}, engine::Vector2{1, 1}, engine::Vector2{1, 0},
                                       engine::Vector2{0, 0}};
    std::array<engine::Vector2, 4> pos{};
};
