#pragma once
// The combo gold bar of the match panel: it fills with the combo (full at maxCombo) and rolls the
// gold value of the next pot, 100 per combo step and 200 per step from maxCombo on. It previews only:
// nothing in a match grants through it. GetReward grants that gold with the equipped cue's bonus and
// flies ten coins.
#include <any>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UIComponentBase.h"

class ComboRewardCtl : public UIComponentBase {
  public:
    static constexpr float kFillTime = 0.5f;
    static constexpr float kRollTime = 0.5f;
    static constexpr int kStepGold = 100;
    static constexpr int kDoubleStepGold = 200;
    static constexpr int kCoinCount = 10;
    static constexpr float kCoinRise = 40;
    static constexpr float kCoinRiseTime = 0.3f;
    static constexpr float kCoinAppearTime = 0.2f;
    static constexpr float kCoinWait = 0.15f;
    static constexpr float kCoinFlyTime = 1.0f;
    static constexpr float kCoinSoundDelay = 0.8f;

    engine::Ref<engine::ui::Image> img_fill;
    // The combo from which a pot is worth double.
    int maxCombo = 5;
    // Gold granted by GetReward in this stage, before the cue's bonus.
    int TotalGetGold = 0;
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::Transform> goldFlyStartPos;
    engine::Ref<engine::Transform> goldFlyEndPos;
    engine::Ref<engine::ui::Text> text_gold;

    void OnEnable() override;
    void OnDisable() override;

    // maxCombo = the stage's balls (the cue ball included) less one.
    void Init();
    // Grants the combo gold of that combo with the cue's bonus; returns the gold granted.
    int64_t GetReward(int combo);
    void UpdateGold();

    // The gold a pot at that combo is worth.
    int GoldOf(int combo) const { return combo < maxCombo ? combo * kStepGold : combo * kDoubleStepGold; }
    // The cue's gold bonus in per cent from its text ("10%" -> 10); a text without "%" or with no
    // number before it reads as 0 (logged).
    static float CueGoldBonus(const std::string& text);

  private:
    void FillTo(float amount);
    void FlyCoins();
    void OnCombo(const std::any& payload);
    void OnHitBallAnError(const std::any&);
    void OnRegretBall(const std::any&);
    void OnClearStage(const std::any&);
    void OnStart(const std::any&) { UpdateGold(); }
};
