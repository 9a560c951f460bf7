#pragma once
// One quest slot of the quest page ("GameWindow/TaskCenterSlot"): name, description, points, the
// count and its bar, the reward, and the go-to button, the claim button or the done mark. It follows
// QuestUpdate for its own quest while it lives; the close button's ClearTaskSlot removes it.
#include <any>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/quests/QuestVO.h"

class QuestCtrl : public engine::Behaviour {
  public:
    static constexpr float kClaimedAlpha = 0.5f;
    static constexpr float kClearDelay = 0.1f;

    engine::Ref<engine::ui::Text> _txtName;
    engine::Ref<engine::ui::Text> _txtDesc;
    engine::Ref<engine::ui::Text> _txtPoint;
    engine::Ref<engine::ui::Text> _txtCount;
    engine::Ref<engine::Transform> _rewardParent;
    // 0 go-to, 1 claim, 2 the claimed mark.
    std::vector<engine::Ref<engine::ui::Button>> _arrButton;
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Graphic> _sliderImage;
    // The bar's looks: 0 while counting, 1 when full (drawn as colours).
    std::vector<engine::Color> _spSlider;
    engine::Ref<engine::ui::CanvasGroup> _alpha;

    std::optional<QuestVO> vo;
    bool init = false;
    // The go-to button's request, for the page that lists the slot.
    engine::Event<QuestCtrl*, const QuestVO&> onTransfer;

    void Initialize(const QuestVO& quest);
    // Buttons, texts and bar from the record.
    void UpdateQuest();
    void Goto();
    void Claim();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnQuestUpdate(const std::any& argument);
    void OnClearTaskSlot(const std::any&);
    void UpdateButtons();
    void UpdateTexts();
    void ShowButton(size_t index, bool shown);
};
