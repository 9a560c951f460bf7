#pragma once
// The regret-ball shop, pre-placed under the UI root (UIMgr::buyRegretBallWindow): up to 5 regret
// balls at 2 diamonds each, never past the regret-ball limit, or 5 for a rewarded ad. The banner
// shows while it is open.
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/WindowBase.h"

class BuyRegretBallWindow : public WindowBase {
  public:
    static constexpr int kMostPerPurchase = 5;
    static constexpr int kPrice = 2;

    engine::Ref<engine::ui::Button> btn_buy;
    engine::Ref<engine::ui::Button> btn_ads;
    engine::Ref<engine::ui::Button> btn_close;
    engine::Ref<engine::ui::Text> text_price;
    engine::Ref<engine::ui::Text> text_count;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // How many regret balls a purchase gives now: up to 5, up to the limit, never fewer than 0.
    static int CountOnOffer();

    void OnBtn_Buy();
    void OnBtn_Ads();
    void OnBtn_Close();
};
