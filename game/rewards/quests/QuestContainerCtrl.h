#pragma once
// The quest page of the quest window: the day's quest slots (built again every time the page is
// shown, the earlier ones removed first), the points with their bar, and the chests (built once).
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/quests/QuestVO.h"

class QuestCtrl;

class QuestContainerCtrl : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Transform> bonusBoxContent;
    engine::Ref<engine::ui::Text> _txtQuestPoint;
    engine::Ref<engine::ui::Slider> _sliderQuestPoint;
    std::vector<engine::Ref<QuestCtrl>> list;

    void UpdatePoint(const QuestPointVO& vo);
    void UpdateList();
    // Builds the chests again (the page builds them once when it starts).
    void InitPointBonus();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OnQuestReward(const std::any&);
    void Item_onTransfer(QuestCtrl* sender, const QuestVO& vo);
};
