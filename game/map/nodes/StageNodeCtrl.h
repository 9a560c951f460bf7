#pragma once
// The view of a normal stage node, the main road of the game: a tap opens the stage popup, its start
// button spends one energy and starts the stage; the result comes back here, is announced to the
// progression model and quests, and the node plays its finish animation.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/graphics/Text.h"
#include "map/model/nodes/StageNode.h"
#include "map/nodes/NodeCtrl.h"
#include "match/config/GameResult.h"

class StageNodeCtrl : public NodeCtrl {
  public:
    static constexpr float kFinishTime = 0.5f;
    static constexpr float kAllComboFinishTime = 2.0f;

    engine::Ref<engine::Animator> _StageAnim;
    engine::Ref<engine::ui::Image> _imageBall;
    // [0] locked ball, [1] unlocked ball, [2] finish marker, [3] cup.
    Sprites _arrBallSprites;
    engine::Ref<engine::ui::Text> _txtStageID;
    engine::Ref<engine::ui::Image> _imageLight;
    engine::Ref<engine::GameObject> _finish;
    engine::Ref<engine::GameObject> _cup;
    engine::Ref<engine::ui::Text> _txtfinishID;

    void OnEnable() override;

    void SetSprites(const Sprites& sprites) override { _arrBallSprites = sprites; }
    void InitNode(std::shared_ptr<Velmora::GameModule::StandardNode> node) override;
    void OnValidClicked() override;
    void PlayActived() override;
    void PlayFinished() override;

    void OnStageStart();
    void OnResult(std::shared_ptr<GameResult> result);
    void ShowNum(bool show);
    void ShowCup(bool show);

    // The golden-cup effect's animation index for a node uid: uid mod 5 + 1.
    static int CupNum(const std::string& nodeUID);

  private:
    StageNode* Node() const { return dynamic_cast<StageNode*>(_nodeData.get()); }
    std::shared_ptr<engine::Sprite> BallSprite(size_t index) const;
    void UpdateState();
};
