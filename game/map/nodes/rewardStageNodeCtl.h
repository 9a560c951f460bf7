#pragma once
// The view of a reward level, the fifth of each group of the chain: its picture and number, and the
// stars of a level played. A tap spends one energy and starts the reward stage at once (there is no
// pre-stage window); its report is the three-star report, which hands the result back here.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/nodes/NodeCtrl.h"
#include "match/config/GameResult.h"

class rewardStageNodeCtl : public NodeCtrl {
  public:
    static constexpr float kFinishTime = 2.0f;

    engine::Ref<engine::ui::Text> _txtStageID;
    engine::Ref<engine::ui::Text> _txtFinishID;
    engine::Ref<engine::ui::Image> _imageBall;
    engine::Ref<engine::Animator> _StageAnim;
    std::vector<engine::Ref<engine::GameObject>> starList;
    std::shared_ptr<Velmora::GameModule::StandardNode> node_data;
    int stageID = 0;

    void OnEnable() override;
    void OnDisable() override;

    void InitNode(std::shared_ptr<Velmora::GameModule::StandardNode> node) override;
    // The stage row is looked up before any energy is spent: a level without a row starts nothing.
    void OnValidClicked() override;
    void PlayActived() override;
    void PlayFinished() override;

    bool IsActived() const;
    bool IsFinished() const;
    void UpdateState();
    void ShowFinishedState(bool finished);
    void OnBtn_StartGame() {}
    void OnResult(const std::shared_ptr<GameResult>& o);
    void PlayLevelup(const std::shared_ptr<GameResult>& result);

  private:
    int Number() const;
    void Listen();
    void OnNormalStageReturn(const std::any&);
    void OnRewardStageReturn(const std::any&);

    bool listening_ = false;
};
