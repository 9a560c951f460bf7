#pragma once
// The view of a treasure stage node: up to three stars, its picture following the best stars. A tap
// opens the treasure popup, whose start button spends one energy and starts the stage through the
// treasure reporter.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/graphics/Text.h"
#include "map/model/nodes/TreasureNode.h"
#include "map/nodes/NodeCtrl.h"
#include "match/config/GameResult.h"

class TreasureNodeCtrl : public NodeCtrl {
  public:
    static constexpr float kFinishTime = 0.5f;
    // The match reports a treasure stage through its treasure reporter.
    static constexpr int kTreasureReporter = 1;

    engine::Ref<engine::ui::Image> _imgIcon;
    // The pictures of 1, 2 and 3 stars.
    Sprites _arrIconSprites;
    engine::Ref<engine::ui::Text> _txtStageID;
    std::vector<engine::Ref<engine::GameObject>> _goStar;
    bool isInited = false;

    void OnEnable() override;

    void InitNode(std::shared_ptr<Velmora::GameModule::StandardNode> node) override;
    void OnValidClicked() override;
    void PlayActived() override { UpdateNode(); }
    void PlayFinished() override;
    virtual void OnResult(std::shared_ptr<GameResult> result);

    void StartAdvanture();
    void PopupWindow();

  protected:
    TreasureNode* Node() const { return dynamic_cast<TreasureNode*>(_nodeData.get()); }
    // The popup's template and node kind (1 treasure, 2 boss).
    virtual const std::string& PopupTemplate() const;
    virtual int NodeType() const { return 1; }

  private:
    void UpdateNode();
};
