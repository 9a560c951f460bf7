#pragma once
// Reveals the in-match controls step by step on the match controller's object: the telescope when
// the pocket event that lengthens the guide line pays out, the hit point on the first load of normal
// stage 12, the pocket prediction on normal stage 22 (not while a replay plays). Unlocks are kept
// in the player record and never taken back.
#include <any>

#include "engine/core/Component.h"

class UIOpenFunction : public engine::Behaviour {
  public:
    // The pocket event that lengthens the target ball's guide line.
    static constexpr int kTelescopeBagEvent = 10;
    static constexpr int kPointStage = 12;
    static constexpr int kProdictionStage = 22;

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnGetBagReward(const std::any& argument);
    void OnStageLoadComplete(const std::any&);
};
