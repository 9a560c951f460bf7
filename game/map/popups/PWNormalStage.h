#pragma once
// The pre-stage popup of a normal stage node ("Maps/PopupWindowNormalStage"): the stage's rewards and
// its one-shot rewards from "Json/Map/LevelBonus", each marked once received. Buttons: 0 start,
// 1 close. A banner shows while it is open.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Text.h"
#include "ui/PopupWindow.h"

class PWNormalStage : public PopupWindow {
  public:
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::Transform> bonusContainer;
    engine::Ref<engine::Transform> pellarContainer;
    engine::Ref<engine::ui::Text> into_text;

    void OnAwake() override;
    void OnDestroy() override;
    // The argument is the node's StageNode.
    void Init(std::any arg, std::vector<CallBack> callBacks) override;

    // Fills container with one reward view per id of the two lists (ids and amounts separated by
    // ","), each marked done when `done`.
    static void FillContainer(engine::Transform* container, const std::string& ids,
                              const std::string& amounts, bool done, int stageID);
};
