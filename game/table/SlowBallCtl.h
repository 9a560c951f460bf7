#pragma once
// A slow-motion zone of the table: counts the object balls inside it, which the last-ball slow
// motion of the match sums over the table's zones.
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include "table/balls/TargetBallCtl.h"

namespace engine {
class Collider;
}

class SlowBallCtl : public engine::Behaviour {
  public:
    std::vector<engine::Ref<TargetBallCtl>> ballCtlList;

    int GetCount() const { return static_cast<int>(ballCtlList.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

  private:
    void OnTargetBallIntoBag(const std::any& argument);
    void OnClear(const std::any&) { ballCtlList.clear(); }
    static TargetBallCtl* BallOf(engine::Collider* other);
};
