#pragma once
// The towns' button on the node map: shown once a challenge building has been won (popping in when
// the map comes back from the first win), it opens the towns panel and carries a red point while
// something can be built or upgraded there.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"

class TownEntryCtrl : public engine::Behaviour {
  public:
    static constexpr float kPopTime = 0.5f;
    // Gold above this with a free slot is worth a red point.
    static constexpr int kBuildGold = 999;

    engine::Ref<engine::GameObject> _redPoint;
    engine::Ref<engine::ui::Button> _button;

    void Start() override;
    void OnDestroy() override;

    bool NeedRedPoint();
    bool HasEmptySlotAndEnoughGold();
    // Gold for the cheapest upgrade of a built slot below its top level.
    bool HasEnoughGoldToUpgrade();
    // Some built slot has no running cooldown.
    bool ExistNoCD();
    // Shows the button, growing from nothing with an overshoot.
    void SetActive();

    void OnTownUnlocked(const std::any& payload);
    void OnRedPointUpdate(const std::any& payload);
    void OnKickWinReturnMap(const std::any& payload);

  private:
    void OnClick();
    void UpdateRedPoint();
};
