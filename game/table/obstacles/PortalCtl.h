#pragma once
// Portals: a ball that enters one portal obstacle's volume comes out at the other one with its
// velocity unchanged, and is not sent straight back. The pair is the first two portal obstacles
// among the obstacle container's children, found at the start of every turn after the first (so
// portals do nothing in a stage's first shot). Both accept balls again 1 s after a ball leaves one.
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

// On a portal obstacle's root: the effects shown where a ball went in and came out.
class PortalAnimCtl : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> StartAnim;
    engine::Ref<engine::GameObject> EndAnim;
    // A ball has just been put here and must not be sent back at once.
    bool isIntoPortalCtl = false;
};

// On the trigger part of a portal obstacle (child of the obstacle root, itself a child of the
// obstacle container).
class PortalCtl : public engine::Behaviour {
  public:
    // A ball moves only when its portal stands this close to the portal it entered.
    static constexpr float kPortalReach = 1.0f;
    static constexpr float kResetDelay = 1.0f;

    // Child indices in the obstacle container of the portals found; never cleared, so after n
    // searches it lists them n times over.
    std::vector<int> listCount;
    // The portal through which this trigger last sent a ball.
    int Index = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void GetPortal();
    // Hides every portal's effects and lets them all take balls again.
    void PlayAnim();

  private:
    void OnStart(const std::any&) { GetPortal(); }
    engine::Transform* Container() const;
    PortalAnimCtl* PortalAt(int childIndex) const;
    bool Paired() const { return listCount.size() >= 2 && listCount.size() % 2 == 0; }
};
