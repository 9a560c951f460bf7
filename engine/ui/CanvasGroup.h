#pragma once
// One alpha and two switches for a whole UI subtree: the alpha multiplies into every graphic below,
// `interactable` false makes every control below non-interactable, `blocksRaycasts` false lets
// raycasts pass through every graphic below. Groups multiply / combine up the parent chain unless
// a group sets ignoreParentGroups.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
  public:
    CanvasGroup() { GroupsChanged(); }
    CanvasGroup(const CanvasGroup& other);
    ~CanvasGroup() override { GroupsChanged(); }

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

    // The groups on an object and its parents, for a control that asks in every frame: found
    // again only after a group was made or destroyed or a transform of the chain changed its
    // parent; the groups' switches are read at every ask.
    class Chain {
      public:
        bool AllowInteraction(const GameObject* object);

      private:
        bool Holds(const GameObject* object) const;
        void Refresh(const GameObject* object);
        // The object's transform and its parents, as they were found.
        std::vector<const Transform*> transforms_;
        // Each group with the number of parents between the object and the group's own.
        std::vector<std::pair<const CanvasGroup*, int>> groups_;
        std::uint64_t groupsVersion_ = 0;
        // The hierarchy's version when the chain was last checked: until it changes, the chain holds.
        mutable std::uint64_t hierarchy_ = 0;
    };

  private:
    static void GroupsChanged();

    float alpha_ = 1.0f;
};

}  // namespace engine::ui
