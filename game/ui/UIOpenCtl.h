#pragma once
// An in-match control that is revealed once the player has unlocked it: shown exactly while the
// player record's unlocked controls (OpenUISet) hold its uiType. It hears PO_AddOpenUI from waking
// to destruction, so it follows an unlock also while its object is hidden.
#include <any>

#include "data/PlayerDataTypes.h"
#include "engine/core/Component.h"

class UIOpenCtl : public engine::Behaviour {
  public:
    UIType uiType = UIType::FreeBallItem;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override { UpdateUI(); }

    // Shows or hides the control by the unlock list.
    virtual void UpdateUI();

    // Whether the player has unlocked that control (false without a player record).
    static bool IsOpen(UIType type);

  private:
    void OnAddOpenUI(const std::any& argument);
};
