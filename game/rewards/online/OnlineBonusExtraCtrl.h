#pragma once
// The map widget of the extra online-bonus offers: shown while offers wait, with their count and the
// time left on the first; a new offer opens its popup at once, and the widget's button opens it too.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/online/OnlineBonusExtra.h"

class OnlineBonusExtraCtrl : public engine::Behaviour {
  public:
    static constexpr const char* kCountPrefix = "现有礼包数：";

    engine::Ref<engine::ui::Text> durationText;
    engine::Ref<engine::ui::Text> countText;
    engine::Ref<engine::ui::Button> button;
    float secondsLeft = 0;
    float step = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    // Hides the widget and opens the offer popup.
    void PopupBonus();
    void UpdateBonus(const OnlineBonusExtra& offer);

  private:
    void OpenPopup();
    void OnAdded(const std::any&);
    void OnClaimed(const std::any&) {}
    void OnExpired(const std::any&);
};
