#pragma once
// The window of the constellation stages ("GameWindow/SpecialStageWindow"): a wheel of twelve nodes,
// each constellation's progress, the challenges left and the one-time award for winning all twelve.
// A challenge starts a constellation afresh or, once started, continues it from the table saved after
// its last shot.
#include <any>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/LocalData_Constellation.h"
#include "ui/GameWindowBase.h"

class SpecialStageWindow : public GameWindowBase {
  public:
    static constexpr int kAllStagesDiamonds = 1000;
    static constexpr int kMaxChallenges = 3;
    static constexpr float kTurnTime = 1.0f;

    std::vector<engine::Ref<engine::GameObject>> specialStageNodes;
    std::vector<std::shared_ptr<ConstellationConfig>> config_list;
    std::vector<engine::Ref<engine::GameObject>> effect_list;
    engine::Ref<engine::ui::Slider> Award_slider;
    // One fill per constellation.
    std::vector<engine::Ref<engine::ui::Image>> slider_list;
    engine::Ref<engine::ui::Text> time_text;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::Transform> starTransform;
    float StarsRotationZ = 0;
    int nowWinStageId = 0;
    int count = 0;

    // A new window through the window manager, filled and opened; null when it cannot be made.
    static SpecialStageWindow* OpenNew();

    void OnEnable() override;
    void OnDisable() override;

    void Open();
    void Refresh();
    void OnChallengeEvent(std::shared_ptr<ConstellationConfig> config);
    void OnBtn_Close();
    void OnBtn_Award();
    void OnBtn_addTime();

    // Potted balls in the saved table of that constellation (0 when it has none).
    static int GetNowBallsCountformConfig(int configId);
    // The target balls of the constellation's shipped stage.
    static int TargetBallCount(int configId);
    static std::string SavedTableFile(int configId);

  private:
    void OnAdsAddTime(const std::any&);
    void OnSpecialStageReturnMap(const std::any& arg);
    void OnSelectSpecialStage(const std::any& arg);
};
