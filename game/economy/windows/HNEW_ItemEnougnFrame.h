#pragma once
// The item frame of the out-of-lives window, shown when no regret ball is left: regret balls for
// gold up to the limit (2,000 gold each), or 5 for a rewarded ad, one of them used at once to undo
// the last shot. Short of gold the purchase is refused with a toast and the window stays.
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/FrameBase.h"

class HNEW_ItemEnougnFrame : public FrameBase {
  public:
    static constexpr int kGoldPrice = 2000;

    engine::Ref<engine::ui::Button> btn_buy;
    engine::Ref<engine::ui::Button> btn_ads;
    engine::Ref<engine::ui::Button> btn_close;
    engine::Ref<engine::ui::Text> text_price;
    engine::Ref<engine::ui::Text> text_count;

    void Awake() override;
    void OnEnable() override;

    // Regret balls up to the limit, never fewer than 0.
    static int CountOnOffer();

    void OnBtn_Buy();
    void OnBtn_Ads();
    void OnBtn_Close();

  private:
    // Adds n regret balls, undoes the last shot and spends one of them.
    static void AddAndUse(int n);
};
