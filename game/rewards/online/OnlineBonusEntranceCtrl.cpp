/*
 * Waking may restart the day's bonuses; after that Refresh does all the reading, on enabling and
 * then about once a second from Update, and each read replaces what _time and step_ had reached.
 * The popup is given a list built anew on each press.
 */
#include "rewards/online/OnlineBonusEntranceCtrl.h"

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "map/popups/MapUIMgr.h"
#include "rewards/online/OnlineBonusDAL.h"
#include "rewards/online/OnlineBonusFactory.h"
#include "rewards/online/OnlineBonusPaths.h"
#include "rewards/online/OnlineBonusService.h"
#include "rewards/online/OnlineBonusSlotCtrl.h"

void OnlineBonusEntranceCtrl::Awake() {
    // One ladder a day.
    if (OnlineBonusService::IsResetDue()) OnlineBonusService().ResetBonus(engine::Clock::Now());
    if (_btnEnter) _btnEnter->onClick.AddListener(this, &OnlineBonusEntranceCtrl::OpenPopup);
}

void OnlineBonusEntranceCtrl::OnEnable() {
    Refresh();
}

void OnlineBonusEntranceCtrl::Refresh() {
    OnlineBonusDAL dal;
    auto running = dal.GetOnlineBonusDurationEntity();
    const bool counting = running && !running->empty();
    // The front entry is the countdown shown; a missing file and an empty list both give 0 and an
    // empty text.
    _time = counting ? running->front().duration : 0;
    if (_text) _text->SetText(counting ? OnlineBonusSlotCtrl::CountdownText(_time) : "");
    auto completed = dal.GetCompletedOnlineBonusEntity();
    if (_redPoint) _redPoint->SetActive(completed && !completed->empty());
    step_ = 0;
}

void OnlineBonusEntranceCtrl::Update() {
    const float dt = engine::Time::deltaTime();
    _time = std::max(0.0f, _time - dt);
    step_ += dt;
    if (step_ < 1) return;
    // The files move on every two seconds; in between the text counts down by itself.
    Refresh();
}

void OnlineBonusEntranceCtrl::OpenPopup() {
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups) return;
    // The close callback has to exist before the popup it closes, so both share this holder, which
    // is filled once the call returns.
    auto holder = std::make_shared<engine::Ref<PopupWindow>>();
    *holder =
        popups->PopupWindowGlobal(OnlineBonusPaths::Popup(), OnlineBonusFactory::CreateVOList(), {[holder] {
                                      if (*holder) (*holder)->CloseWindow();
                                  }});
}
