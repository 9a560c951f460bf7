#pragma once
// One quest-point chest of the quest page ("GameWindow/ActivityAwardSlot"): closed while the day's
// points are below its threshold, glowing once they reach it, open once claimed. The 100-point chest
// has its own, larger look.
#include <any>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Color.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/quests/QuestVO.h"

class QuestPointBonusCtrl : public engine::Behaviour {
  public:
    static constexpr int kBigChestPoints = 100;
    enum State { Locked = 0, Claimable = 1, Opened = 2 };

    // The chest's looks per state, [0] for the usual chest and [1] for the 100-point one (drawn as
    // colours of the chest's body).
    std::vector<engine::Color> _spNormal;
    std::vector<engine::Color> _spComplete;
    std::vector<engine::Color> _spOpen;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Graphic> _buttonImage;
    engine::Ref<engine::ui::Text> _txtPoint;
    engine::Ref<engine::GameObject> _lightBox;
    // The chest's lid, lifted when it is open.
    engine::Ref<engine::GameObject> _lid;

    std::optional<QuestPointBonusVO> vo;
    int state = Locked;

    void Initialize(const QuestPointBonusVO& chest);
    void Claim();

    void OnDestroy() override;

  private:
    void Show();
    void OnQuestReward(const std::any&);
    void OnQuestPointBonusUpdate(const std::any& argument);
};
