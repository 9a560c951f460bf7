/*
 * Keeps a map widget in step with the queue of extra offers. It holds no queue of its own: each
 * handler makes a service, which loads the saved queue, and copies the count or the head's time
 * into the widget. Between those moments Update counts a local copy of the time down, so the shown
 * value is an estimate until the next event or enabling.
 */
#include "rewards/online/OnlineBonusExtraCtrl.h"

#include <algorithm>
#include <memory>

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "map/popups/MapUIMgr.h"
#include "rewards/online/OnlineBonusExtraService.h"
#include "rewards/online/OnlineBonusPaths.h"
#include "rewards/online/PWOnlineBonusExtra.h"
#include "services/AdsMgr.h"

void OnlineBonusExtraCtrl::Awake() {
    // The handlers stay registered until OnDestroy, not just while the widget is enabled, because
    // OnExpired and the popup's close callback may have to show it again after it was hidden.
    EventMgr::Add(GameEvent::OnlineBonusExtraAdded, this, &OnlineBonusExtraCtrl::OnAdded);
    EventMgr::Add(GameEvent::OnlineBonusExtraClaimed, this, &OnlineBonusExtraCtrl::OnClaimed);
    EventMgr::Add(GameEvent::OnlineBonusExtraExpired, this, &OnlineBonusExtraCtrl::OnExpired);
    if (button) button->onClick.AddListener(this, &OnlineBonusExtraCtrl::PopupBonus);
}

void OnlineBonusExtraCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::OnlineBonusExtraAdded, this, &OnlineBonusExtraCtrl::OnAdded);
    EventMgr::Remove(GameEvent::OnlineBonusExtraClaimed, this, &OnlineBonusExtraCtrl::OnClaimed);
    EventMgr::Remove(GameEvent::OnlineBonusExtraExpired, this, &OnlineBonusExtraCtrl::OnExpired);
}

void OnlineBonusExtraCtrl::OnEnable() {
    OnlineBonusExtraService service;
    if (countText) countText->SetText(kCountPrefix + std::to_string(service.GetCount()));
    secondsLeft = service.GetCurrentRemainTime();
    if (!service.ExitsBonusExtra()) gameObject()->SetActive(false);
}

void OnlineBonusExtraCtrl::OnExpired(const std::any&) {
    OnlineBonusExtraService service;
    if (countText) countText->SetText(std::to_string(service.GetCount()));
    secondsLeft = service.GetCurrentRemainTime();
    // Works in both directions: the widget hides when the last offer goes and returns while others
    // wait. A claim also comes through here, since claiming removes the head and that raises the
    // expired event.
    gameObject()->SetActive(service.ExitsBonusExtra());
}

void OnlineBonusExtraCtrl::OnAdded(const std::any&) {
    OpenPopup();
}

void OnlineBonusExtraCtrl::PopupBonus() {
    gameObject()->SetActive(false);
    OpenPopup();
}

void OnlineBonusExtraCtrl::UpdateBonus(const OnlineBonusExtra& offer) {
    gameObject()->SetActive(true);
    if (countText) countText->SetText(kCountPrefix + std::to_string(OnlineBonusExtraService().GetCount()));
    secondsLeft = offer._duration;
    if (durationText) durationText->SetText(PWOnlineBonusExtra::PlainTime(secondsLeft));
}

void OnlineBonusExtraCtrl::OpenPopup() {
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups) return;
    engine::Ref<OnlineBonusExtraCtrl> self(this);
    auto holder = std::make_shared<engine::Ref<PopupWindow>>();
    // Closing without a claim leaves the offer queued, so the widget returns with the head's data;
    // with an empty queue it stays as it is. The widget may be gone by then, hence the check of
    // self.
    auto close = [holder, self] {
        if (*holder) (*holder)->CloseWindow();
        if (!self) return;
        if (auto head = OnlineBonusExtraService().GetCurrentRewards()) self->UpdateBonus(*head);
    };
    auto claim = [holder] {
        AdsMgr* ads = AdsMgr::Instance();
        if (!ads) return;
        ads->Show(AdsType::OnlineBonusExtra, [holder] {
            OnlineBonusExtraService().ClaimCurrentBonus();
            if (*holder) (*holder)->CloseWindow();
        });
    };
    *holder = popups->PopupWindowGlobal(OnlineBonusPaths::ExtraPopup(), OnlineBonusExtraFactory::GetRewards(),
                                        {close, claim});
}

void OnlineBonusExtraCtrl::Update() {
    step += engine::Time::deltaTime();
    if (step < 1) return;
    // The text is written before the time is taken off: with 60 left and a step of 1.02 it shows
    // 60 and keeps 58.98. Subtracting the whole step keeps the part beyond one second.
    if (durationText) durationText->SetText(PWOnlineBonusExtra::PlainTime(secondsLeft));
    secondsLeft = std::max(0.0f, secondsLeft - step);
    step = 0;
}
