#pragma once
// One alpha and two switches for a whole UI subtree: the alpha multiplies into every graphic below,
// `interactable` false makes every control below non-interactable, `blocksRaycasts` false lets
// raycasts pass through every graphic below. Groups multiply / combine up the parent chain unless
// a group sets ignoreParentGroups.
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
  public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;

    float alpha() const { return alpha_; }
    // Kept within 0 to 1.
    void SetAlpha(float value);

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) override;

    // The combined values for an object, from the enabled groups on it and its parents.
    static float GroupAlpha(const GameObject* object);
    static bool GroupsAllowInteraction(const GameObject* object);
    static bool GroupsAllowRaycasts(const GameObject* object);

  private:
    float alpha_ = 1.0f;
};

}  // namespace engine::ui
