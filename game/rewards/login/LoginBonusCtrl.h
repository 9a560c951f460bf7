#pragma once
// The map's login button: its click raises OpenSveneDayPanel (the UI root opens the seven-day
// window); its red mark shows while a login reward can be taken today, set when it wakes and after
// every claim, which also counts the login-reward quests ("Sign").
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"

class LoginBonusCtrl : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> redPoint;

    void Awake() override;
    void OnDestroy() override;
    void SetActive(bool active);

  private:
    void OnClick();
    void OnReceiveWeekLoginReward(const std::any&);
    void UpdateRedPoint();
};
