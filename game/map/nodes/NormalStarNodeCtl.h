#pragma once
// The view of a three-star level of the chain: its ball and number, the stars earned, a cup for a
// level won in one combo and a marker on the level to play next. A tap opens the three-star pre-stage
// window, whose start spends one energy and starts the level; the result comes back here (the report
// hands it over as soon as it opens) and is announced to the progression model and the quests.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/model/nodes/StageModeNodes.h"
#include "map/nodes/NodeCtrl.h"
#include "match/config/GameResult.h"

class NormalStarNodeCtl : public NodeCtrl {
  public:
    static constexpr float kFirstDelay = 0.5f;
    static constexpr float kUnlockDelay = 0.5f;

    engine::Ref<engine::Animator> _StageAnim;
    engine::Ref<engine::ui::Image> _imageBall;
    engine::Ref<engine::ui::Text> _txtStageID;
    engine::Ref<engine::ui::Text> _txtStageIDFinish;
    engine::Ref<engine::GameObject> _cup;
    engine::Ref<engine::GameObject> _starShow;
    std::vector<engine::Ref<engine::GameObject>> starList;
    engine::Ref<engine::GameObject> Point;
    int starNum = 0;
    std::shared_ptr<NormalStarGameResult> Result;

    void OnEnable() override;
    void OnDisable() override;

    void SetSprites(const Sprites& sprites) override;
    void InitNode(std::shared_ptr<Velmora::GameModule::StandardNode> node) override;
    void OnValidClicked() override;
    void PlayActived() override;
    void PlayFinished() override;

    bool IsActived() const;
    bool IsFinished() const;
    bool IsAllCombo() const;
    void UpdateState();
    void ShowCurrentLight();
    void ShowFinishedState(bool finished);
    void PlayAllCombo();
    void OnStageStart();
    void OnResult(const std::shared_ptr<GameResult>& o);
    void PlayLevelup(const std::shared_ptr<GameResult>& result);
    // The golden-cup count ("GoldManData.json"), 0 when none is stored.
    static int GetGoldAmount();

  private:
    NormalStarNode* Node() const { return dynamic_cast<NormalStarNode*>(_nodeData.get()); }
    int Number() const;
    void Listen();
    void UpdateUI(const std::any&);

    std::shared_ptr<engine::Sprite> ballSprite_;
    bool listening_ = false;
};
