/*
 * Lists the offered rewards once in Init, then repaints the remaining time about once a second
 * from a local copy, without asking the service again.
 */
#include "rewards/online/PWOnlineBonusExtra.h"

#include <algorithm>

#include "core/WholeDefine.h"
#include "engine/core/Time.h"
#include "map/popups/MapItemFactory.h"
#include "rewards/online/OnlineBonusExtraService.h"

// The cast drops the fraction, negatives become 0 and the parts are not padded: 3725.9 gives
// "1:2:5".
std::string PWOnlineBonusExtra::PlainTime(float seconds) {
    const int whole = std::max(0, static_cast<int>(seconds));
    return std::to_string(whole / 3600) + ":" + std::to_string(whole / 60 % 60) + ":" +
           std::to_string(whole % 60);
}

void PWOnlineBonusExtra::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(arg, std::move(callBacks));
    if (const auto* pairs = std::any_cast<std::vector<WholeDefine::KeyValue>>(&arg))
        for (const WholeDefine::KeyValue& pair : *pairs)
            MapItemFactory::CreateBonusItemCtrl(std::to_string(pair.Key), pair.Value, rewardParent.Get());
    secondsLeft = OnlineBonusExtraService().GetCurrentRemainTime();
    // A full step makes the next Update paint at once.
    step = 1;
}

void PWOnlineBonusExtra::Update() {
    step += engine::Time::deltaTime();
    if (step < 1) return;
    if (remainText) remainText->SetText(kRemainPrefix + PlainTime(secondsLeft));
    // The whole time gathered comes off, so a step of 1.02 takes 1.02 seconds.
    secondsLeft = std::max(0.0f, secondsLeft - step);
    step = 0;
}
