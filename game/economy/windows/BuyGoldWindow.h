#pragma once
// The gold top-up window, made on demand ("GameWindow/BuyGoldWindow") and destroyed when it closes:
// 30 diamonds for 30,000 gold. The special stages open it and raise BuyConTime to switch it, for
// the rest of its life, to selling continue time: 10 diamonds for a continue-time grant while the
// day's challenge refreshes last. Short of diamonds it opens the watch-an-ad offer for diamonds and
// stays open.
#include <any>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/GameWindowBase.h"

class BuyGoldWindow : public GameWindowBase {
  public:
    static constexpr int kGoldPrice = 30;
    static constexpr int kGoldPack = 30000;
    static constexpr int kTimePrice = 10;
    // The continue-time grant; the window's text shows one purchase.
    static constexpr int kTimeGrant = 3;

    // A new window through the window manager, opened; null (logged) when it cannot be made.
    static BuyGoldWindow* OpenNew();

    engine::Ref<engine::ui::Text> text_diamonds;
    engine::Ref<engine::ui::Text> text_gold;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<engine::ui::Text> buy_text;
    engine::Ref<engine::ui::Text> expend_text;
    engine::Ref<engine::ui::Text> willBuy_text;
    engine::Ref<engine::GameObject> GoldIcon_image;
    engine::Ref<engine::ui::Button> btn_buy;
    engine::Ref<engine::ui::Button> btn_close;
    // false: gold; true: continue time.
    bool flag = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnBtn_Buy();
    void OnBtn_Close();

  private:
    void OnBuyConTime(const std::any&);
    void BuyTime(int64_t diamonds);
    // The special-stage failure window again, when the player record asks for it.
    static void ReopenSpecialStageFail();
};
