#pragma once
// The two windows that end a constellation match: the win ("GameWindow/SpecialStageWin") leads back
// to the constellation window; the fail ("GameWindow/SpecialStageFail") offers five more lives for an
// ad (the match goes on), a fresh replay of the stage, or the return to the constellation window.
#include <any>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/GameWindowBase.h"

class SpecialStageWin : public GameWindowBase {
  public:
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::Transform> transform_;

    static SpecialStageWin* OpenNew();

    void Awake() override;
    void OnEnable() override;
    void OnBtn_Confirm();
};

class SpecialStageFail : public GameWindowBase {
  public:
    static constexpr int kAdsHp = 5;
    static constexpr float kCloseDelay = 0.3f;

    engine::Ref<engine::ui::Text> text_ads_hp;
    engine::Ref<engine::ui::Text> text_availdableAdsRefreshHpCount;
    engine::Ref<engine::ui::Text> quit_text;
    engine::Ref<engine::ui::Text> playagain_text;
    engine::Ref<engine::ui::Button> btn_ads;
    engine::Ref<engine::ui::Button> btn_replay;
    engine::Ref<engine::ui::Button> btn_return;

    static SpecialStageFail* OpenNew();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBtn_Close();
    void OnBtn_Return();
    void OnBtn_Ads();
    void close();

  private:
    void OnBuyConTime(const std::any&);
};

namespace SpecialStageResult {
// Leaves the match for a new constellation window.
void BackToConstellations();
}  // namespace SpecialStageResult
