#pragma once
// The quick shop of a match: five of one aid for 10 diamonds, or for a rewarded ad. A pre-placed
// window of the UI root, shown and hidden with fades.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/WindowBase.h"

class ShopWindow : public WindowBase {
  public:
    static constexpr int kAmount = 5;
    static constexpr int kPrice = 10;
    static constexpr int kRegretBalls = 0;
    static constexpr int kMainBallTelescopes = 1;
    static constexpr int kTelescopes = 2;

    engine::Ref<engine::ui::Image> img_itemIcon;
    // One per type.
    std::vector<std::shared_ptr<engine::Sprite>> iconSpriteList;
    engine::Ref<engine::ui::Text> text_count;
    engine::Ref<engine::ui::Text> text_price;
    int type = 0;
    int needDiamonds = kPrice;
    engine::Ref<engine::ui::Image> AdsBtn_Image;
    engine::Ref<engine::ui::Button> btn_buy;
    engine::Ref<engine::ui::Button> btn_ads;
    engine::Ref<engine::ui::Button> btn_close;
    // The aid's name (optional).
    engine::Ref<engine::ui::Text> text_name;

    void Awake() override;

    // Stores the type and shows the window with a fade of 0.2 s.
    void Show(int type);
    using WindowBase::Show;

    void OnBtn_Buy();
    void OnBtn_Ads();
    void OnBtn_Close();

  private:
    void Fill();
    static void Grant(int aid);
};
