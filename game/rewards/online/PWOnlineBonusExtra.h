#pragma once
// The extra online-bonus offer ("GameWindow/DoubleWindow"): the rewards of the offer (the argument,
// item id -> amount pairs) and the time left on the queue's head, counted down once a second. The
// caller's actions: button 0 closes, button 1 claims through an ad.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Text.h"
#include "ui/PopupWindow.h"

class PWOnlineBonusExtra : public PopupWindow {
  public:
    static constexpr const char* kRemainPrefix = "剩余时间：";

    engine::Ref<engine::Transform> rewardParent;
    engine::Ref<engine::ui::Text> remainText;
    float secondsLeft = 0;
    float step = 1;

    // The argument is a std::vector<WholeDefine::KeyValue>.
    void Init(std::any arg, std::vector<CallBack> callBacks) override;
    void Update() override;

    // Hours, minutes and seconds as plain numbers joined by ":".
    static std::string PlainTime(float seconds);
};
