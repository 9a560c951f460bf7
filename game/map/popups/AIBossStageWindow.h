#pragma once
// The popup before an AI duel ("Maps/AIBossStageWindow"): the opponent's picture and name, the stage
// number and the stars of the node's best result. Its argument is the AI stage's number, which it
// stores with the opponent's picture and cue for the duel. Buttons: 0 start, 1 close. A banner shows
// while it is open.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ai/config/LocalData_AI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/nodes/AINodeCtl.h"
#include "ui/PopupWindow.h"

class AIBossStageWindow : public PopupWindow {
  public:
    engine::Ref<engine::ui::Image> image_Icon;
    engine::Ref<engine::ui::Text> text_Name;
    engine::Ref<engine::ui::Text> _title;
    std::vector<engine::Ref<engine::GameObject>> starList;
    // The node the popup was opened from; its star row follows the node's stars.
    engine::Ref<AINodeCtl> aiNode;

    void OnAwake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    // The argument is the AI stage's number (an int).
    void Init(std::any arg, std::vector<CallBack> callBacks) override;

    void SetNode(AINodeCtl* node);
    void ShowStar();
    // One reward view per item under parent, each marked done when isComplete.
    static void InitBonusItems(const std::vector<std::string>& ids, const std::vector<std::string>& amounts,
                               engine::Transform* parent, bool isComplete);

    // Stores the AI stage's number with its opponent's picture and cue for the duel to come; the
    // stage's row of the AI table, null (logged) when the table has none.
    static std::shared_ptr<AIConfig> ChooseStage(int stage);

    // "Stage    12".
    static std::string Title(int stage);

  private:
    void OnBossReturnMap(const std::any&) { ShowStar(); }
};
