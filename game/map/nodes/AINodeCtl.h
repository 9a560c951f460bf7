#pragma once
// The view of an AI duel's node on the level map: the opponent's picture and speech, the stars of
// the duel's best result, and a tap that opens the pre-duel popup (or, out of energy on a duel not
// yet won with three stars, the energy offer). A duel won with three stars is free to play again.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/model/nodes/StageModeNodes.h"
#include "map/nodes/NodeCtrl.h"
#include "match/config/GameResult.h"

class AINodeCtl : public NodeCtrl {
  public:
    static constexpr float kFinishTime = 0.5f;
    static constexpr float kUnlockDelay = 1.0f;

    // The ball picture's animator: bools "finish" and "unlock".
    engine::Ref<engine::Animator> _StageAnim;
    engine::Ref<engine::ui::Image> _imageBall;
    engine::Ref<engine::ui::Text> _txtStageID;
    engine::Ref<engine::ui::Text> text_AITalk;
    std::shared_ptr<AINode> nodeInfo;
    // The level id, under which the duel's stars are kept.
    int AIStageID = 0;
    std::vector<engine::Ref<engine::GameObject>> starList;
    int starNum = 0;

    void OnEnable() override;
    void OnDisable() override;

    void InitNode(std::shared_ptr<Velmora::GameModule::StandardNode> node) override;
    void OnValidClicked() override;
    void PlayActived() override;
    void PlayFinished() override;

    void OnStageStart();
    void OnResult(std::shared_ptr<GameResult> result);
    void ShowCurrentLight(bool = true);
    void ShowBall(bool show);
    void PlayLevelup(std::shared_ptr<GameResult> result);
    void UpdateStar();
    void UpdateState();
    bool IsCurrentNode() const;
    bool IsActived() const;
    bool IsFinished() const;
    void SetNumFinished() { NotifyFinishAnimCompleted(); }
    void unlock();
    // The gold men found so far (record "1" of the gold-man save).
    int GetGoldAmount() const;

    // Shows star i (from 0) exactly when stars >= i + 1.
    static void ShowStars(const std::vector<engine::Ref<engine::GameObject>>& stars, int count);

  private:
    int UidNumber() const;
    void UpdateFinishAndTalk();
    void OnStageBossReturnMap(const std::any&);
    void OnNormalStageWinReturnMap(const std::any&);
    void OnRewardStageWinReturnMap(const std::any&);
};
