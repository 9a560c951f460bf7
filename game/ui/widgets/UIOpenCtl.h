#pragma once
// An in-match control shown only once its kind is unlocked (UserDataMgr::AddOpenUI). It hears the
// unlocks from waking to destruction, also while it is hidden.
#include <any>

#include "data/PlayerDataTypes.h"
#include "engine/core/Component.h"

class UIOpenCtl : public engine::Behaviour {
  public:
    UIType uiType = UIType::FreeBallItem;

    void Awake() override;
    void OnEnable() override { UpdateUI(); }
    void OnDestroy() override;
    // Active exactly when the player's unlocks hold uiType.
    virtual void UpdateUI();

    // The player's unlocks hold type.
    static bool IsOpen(UIType type);

  private:
    void OnAddOpenUI(const std::any& argument);
};
