#pragma once
// Something the event system asks "what is under this screen point": a GraphicRaycaster on each
// canvas, a PhysicsRaycaster on a camera for scene colliders. Enabled raycasters register
// themselves.
#include <climits>
#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventData.h"

namespace engine::ui {

class BaseRaycaster : public UIBehaviour {
  public:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster& other) = default;

    // Appends this raycaster's hits, nearest / top-most first.
    virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    virtual Camera* eventCamera() const = 0;
    // Results of raycasters with a higher priority come first.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    // The topmost raycaster of the same kind above this one (nested canvases share their root's).
    virtual BaseRaycaster* rootRaycaster() { return this; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
