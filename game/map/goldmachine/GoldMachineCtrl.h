#pragma once
// The gold machine on a finished gold-machine building's view: hidden until the building has a
// machine record, then a coin with the credited gold and a countdown. Every 60 s it credits the
// machine up to the present; a tap collects the gold with a burst of coins towards the gold counter.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/effects/ExplodeCollectComponent.h"

class GoldMachineCtrl : public engine::Behaviour {
  public:
    static constexpr int kFlyCoins = 3;

    std::string _buildingUID;
    bool hasGoldMachine = false;
    float _restTime = 0;
    float _duration = 60;
    float deltaSec = 0;
    engine::Ref<engine::GameObject> goldMachineGO;
    engine::Ref<engine::ui::Text> _txtAmount;
    engine::Ref<engine::ui::Text> _txtTime;
    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<ExplodeCollectComponent> _explode;

    void Awake() override;
    void Update() override;

    void InitGoldMachine(const std::string& buildingUID, const engine::DateTime& now);
    // Finds the machine record, credits it up to now and shows it; no record: stays hidden.
    void CheckGoldMachine();
    void ShowGoldMachine(int amount, float second);
    void UpdateAmount(int amount);
    // "0:" and the seconds rounded half to even.
    void UpdateRestTime(float restTime);
    void PlayFlyGold();
    // Collects the credited gold.
    void OnBtn();

    // The short gold text: 999, 12k, 12m345k, 1b0m0k.
    static std::string calc(int size);

  private:
    void GoldUp();
};
