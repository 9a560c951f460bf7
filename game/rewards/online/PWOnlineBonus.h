#pragma once
// The online-bonus popup: one slot per bonus of the argument (OnlineBonusFactory::CreateVOList), in
// order; a banner shows while it is open. Button 0 runs the caller's action (which closes it).
#include <any>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "ui/PopupWindow.h"

class PWOnlineBonus : public PopupWindow {
  public:
    engine::Ref<engine::Transform> content;

    void OnEnable() override;
    void OnDisable() override;
    // The argument is a std::vector<OnlineBonusVO>.
    void Init(std::any arg, std::vector<CallBack> callBacks) override;
};
