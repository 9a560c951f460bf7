#pragma once
// The report of a won normal stage (UIMgr.ReportWindow). When it becomes active it grants the
// stage's rewards: the pass reward on the first clear, the all-combo reward with the stage's golden
// cup on the first all-combo clear, the bonus-ball gold every time; it shows them, adds their
// experience to the player bar, and offers doubling by an ad, a restart for one energy and the
// confirm that hands the result to the caller and clears the stage. A developer button stores the
// match's shots as a replay under "Stage_" + the stage id.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "hud/report/ReportWindowBase.h"

class ReportWindow : public ReportWindowBase {
  public:
    static inline const std::string kReplayKeyPrefix = "Stage_";

    bool isExport = false;
    engine::Ref<engine::GameObject> go_btn_exportVideo;
    engine::Ref<engine::Transform> goldBallRewardContainer;
    engine::Ref<engine::GameObject> go_Pass;
    engine::Ref<engine::ui::Text> replay_text;
    engine::Ref<engine::ui::Text> yes_text;
    // The template's buttons (the double button is doubleRewardGo's).
    engine::Ref<engine::ui::Button> btn_Restart;
    engine::Ref<engine::ui::Button> btn_Confirm;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnBtn_DoubleReward();
    void OnBtn_Restart();
    void OnBtn_Confirm();
    void OnBtn_ExportVideo();
    // Grants every row of getKvList once.
    void AddReward();

  private:
    void Open();
    void OnDoubleGranted();
    int stageID_ = 0;
};
