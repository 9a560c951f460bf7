#pragma once
// Raycasts the graphics of the canvas on the same object: every active graphic with raycastTarget
// whose rectangle holds the point, that no mask culls and whose filters (canvas groups, masks,
// raycast filters, an image's alpha test) accept it; top-most (drawn last) first.
#include "engine/ui/events/BaseRaycaster.h"

namespace engine::ui {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
  public:
    enum class BlockingObjects { None, TwoD, ThreeD, All };

    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other) = default;

    // Graphics facing away from the camera are not hit.
    bool ignoreReversedGraphics = true;
    // With ThreeD or All, scene colliders in front of the canvas (through the physics raycast
    // function) hide the graphics behind them.
    BlockingObjects blockingObjects = BlockingObjects::None;
    int blockingMask = -1;

    Canvas* canvas() const;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    BaseRaycaster* rootRaycaster() override;
    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) override;
};

}  // namespace engine::ui
