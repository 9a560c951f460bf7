#pragma once
// The watch-an-ad popup: shows a reward, how many ads are left for it, and grants it after a
// rewarded ad (AdsMgr::Show with RewardAD). Made from "GameWindow/AdsAddRewardWindow" on demand and
// destroyed when it closes; the banner shows while it is open.
#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "services/windows/AdsRewardType.h"
#include "ui/GameWindowBase.h"

class AdsAddRewardWindow : public GameWindowBase {
  public:
    // A new popup for kind through the window manager, opened; null (logged) when there is no window
    // manager or template, or kind is not a kind of the popup.
    static AdsAddRewardWindow* OpenNew(int kind);

    engine::Ref<engine::ui::Text> text_value;
    engine::Ref<engine::ui::Image> img_icon;
    AdsRewardType adsRewardType = AdsRewardType::Gold;
    engine::Ref<engine::ui::Text> exchangeCount;
    engine::Ref<engine::ui::Text> residusViewingNum_text;
    engine::Ref<engine::ui::Text> residusNum_text;
    engine::Ref<engine::ui::Button> btn_play;
    engine::Ref<engine::ui::Button> btn_close;

    void Awake() override;
    void OnDisable() override;

    // Stores the kind, opens the window, fills it and shows the banner.
    void Open(AdsRewardType type);
    void UpdateUI();
    void OnBtn_Play();
    void OnBtn_Close();

    // How many ads are left for the kind; nullopt for the kinds without a limit.
    static std::optional<int> RemainingCount(AdsRewardType type);
    // The reward of the kind, after the ad: closes the window first when it is still there.
    static void Grant(AdsRewardType type, engine::Ref<AdsAddRewardWindow> window);

  private:
    void ShowIcon(int itemID);
    void ShowCount(int count);
};
