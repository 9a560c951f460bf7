/*
 * Connects the login button with the event system: clicks go out as an event, and claims come back
 * as one that refreshes the red mark and notifies the game manager.
 */
#include "rewards/login/LoginBonusCtrl.h"

#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"

void LoginBonusCtrl::Awake() {
    if (button) button->onClick.AddListener(this, &LoginBonusCtrl::OnClick);
    // Subscribed until OnDestroy and not just while enabled, so a button hidden through SetActive
    // still keeps its mark up to date.
    EventMgr::Add(GameEvent::ReceiveWeekLoginReward, this, &LoginBonusCtrl::OnReceiveWeekLoginReward);
    UpdateRedPoint();
}

void LoginBonusCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::ReceiveWeekLoginReward, this, &LoginBonusCtrl::OnReceiveWeekLoginReward);
}

void LoginBonusCtrl::SetActive(bool active) {
    gameObject()->SetActive(active);
}

void LoginBonusCtrl::OnClick() {
    EventMgr::Tigger(GameEvent::OpenSveneDayPanel);
}

void LoginBonusCtrl::OnReceiveWeekLoginReward(const std::any&) {
    UpdateRedPoint();
    Velmora::GameModule::GameManager::GetInstance()->SendNotification(GameMessages::SIGN);
}

void LoginBonusCtrl::UpdateRedPoint() {
    if (redPoint) redPoint->SetActive(UserDataMgr::IsCanReceiveWeekLoginReward());
}
