#pragma once
// The view of a boss node: a treasure node whose win also opens the next scene of the map, when the
// player stands on the last unlocked one.
#include "map/nodes/TreasureNodeCtrl.h"

class BossTreasureNodeCtrl : public TreasureNodeCtrl {
  public:
    static constexpr float kUnlockDelay = 1.0f;

    void OnResult(std::shared_ptr<GameResult> result) override;
    void unlock();

  protected:
    const std::string& PopupTemplate() const override;
    int NodeType() const override { return 2; }
};
