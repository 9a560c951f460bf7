#pragma once
// One slot of the online-bonus popup ("GameWindow/RewardSlot"): the reward, the minutes it takes,
// and by state a running countdown ("{0:00}:{1:00}", minutes and seconds without whole hours), a
// waiting label, a claim or ad button, or the claimed look at half alpha. It follows the bus for its
// own bonus and for the one before it.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/online/OnlineBonusRecords.h"

class OnlineBonusSlotCtrl : public engine::Behaviour {
  public:
    static constexpr const char* kCountdownFormat = "{0:00}:{1:00}";
    static constexpr float kClaimedAlpha = 0.5f;
    static constexpr const char* kExtraBonusID = "6";

    OnlineBonusVO vo;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::ui::Text> caption;
    // The minutes the bonus takes (the time-out label).
    engine::Ref<engine::ui::Text> durationText;
    engine::Ref<engine::ui::Text> countdownText;
    engine::Ref<engine::ui::Text> availableText;
    engine::Ref<engine::ui::Text> waitText;
    engine::Ref<engine::ui::Text> claimedText;
    engine::Ref<engine::GameObject> light;
    engine::Ref<engine::ui::Button> claimButton;
    engine::Ref<engine::ui::Button> adButton;
    engine::Ref<engine::ui::CanvasGroup> group;
    // The countdown shown: seconds left, and the time since the text last changed.
    float secondsLeft = 0;
    float step = 0;

    void Init(const OnlineBonusVO& value);
    void Update() override;
    void OnDestroy() override;

    // The countdown text of seconds left.
    static std::string CountdownText(float seconds);

    void ClaimPlain();
    void ClaimByAd();

  private:
    void ApplyState();
    void ShowRunningFirst();
    void OnBonusEvent(const std::any& arg);
    // The claim, its analytics and the reward popup of lines; closing it runs onClose.
    void Claim(const std::vector<std::pair<int, int>>& lines, std::function<void()> onClose);
    static void Show(const engine::Ref<engine::ui::Text>& text, bool shown);

    bool counting_ = false;
    bool listening_ = false;
};
