/*
 * Shows the telescope's level, price and two progress bars, and sells its next level. Refresh
 * works everything out anew from the stored level and gold; it runs on enabling and on the level
 * and gold events. A click passes the top-level test and Pay before the level is raised, and the
 * redraw is left to those events.
 */
#include "shop/growth/CW_TelescopeCultivateFrame.h"

#include "core/EventMgr.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "engine/text/Format.h"
#include "engine/tween/UiTweens.h"
#include "services/windows/AdsWindowTools.h"
#include "shop/ShopTips.h"
#include "shop/growth/GrowthTools.h"

void CW_TelescopeCultivateFrame::Awake() {
    // Started once here and not in Refresh, so that redraws do not pile up endless fades on the
    // same image.
    if (img_light_Telescope)
        engine::TweenFade(img_light_Telescope.Get(), 0.1f, 2.0f)->SetLoops(-1, engine::LoopType::Yoyo);
    if (btnLvUp) btnLvUp->onClick.AddListener(this, &CW_TelescopeCultivateFrame::OnBtn_UpTelescopeLv);
}

void CW_TelescopeCultivateFrame::OnEnable() {
    EventMgr::Add(GameEvent::PO_UpLv_Telescope, this, &CW_TelescopeCultivateFrame::OnChanged);
    EventMgr::Add(GameEvent::PO_AddGold, this, &CW_TelescopeCultivateFrame::OnChanged);
    Refresh();
}

void CW_TelescopeCultivateFrame::OnDisable() {
    EventMgr::Remove(GameEvent::PO_UpLv_Telescope, this, &CW_TelescopeCultivateFrame::OnChanged);
    EventMgr::Remove(GameEvent::PO_AddGold, this, &CW_TelescopeCultivateFrame::OnChanged);
}

void CW_TelescopeCultivateFrame::Refresh() {
    const int level = GrowthTools::Current().telescope;
    const int price = LocalData_User::GetTelescopeUpLvNeedGold(level);
    // The top is level 20 itself, tested with >=, unlike the frames that test for a level above
    // their constant.
    const bool top = level >= kTopLevel;
    if (text_TelescopeLv) {
        text_TelescopeLv->SetText(top ? engine::text::Format("Lv.{0}", "Max")
                                      : engine::text::Format("Lv.{0}", level));
    }
    if (text_needGold_Telescope) text_needGold_Telescope->SetText(Tools::Convert_Gold(price));
    // Integer division moves the bar one step per two levels: levels 6 and 7 both give 3 * 29 =
    // 87, and the lit bar then reaches 116.
    const float reached = static_cast<float>(level / 2) * kStep;
    if (rect_Cur_Telescope) rect_Cur_Telescope->SetSizeDelta({reached, kBarHeight});
    if (top) {
        if (text_needGold_Telescope) {
            text_needGold_Telescope->SetText("");
            if (auto* parent = text_needGold_Telescope->transform()->parent())
                parent->gameObject()->SetActive(false);
        }
        if (btnLvUp) btnLvUp->gameObject()->SetActive(false);
        if (rect_Light_Telescope) rect_Light_Telescope->SetSizeDelta({0, kBarHeight});
    } else if (rect_Light_Telescope) {
        rect_Light_Telescope->SetSizeDelta({reached + kStep, kBarHeight});
    }
    if (btnLvUp) btnLvUp->SetInteractable(GrowthTools::Gold() >= price);
}

void CW_TelescopeCultivateFrame::OnBtn_UpTelescopeLv() {
    AdsWindowTools::ClickSound();
    const int level = GrowthTools::Current().telescope;
    if (level >= kTopLevel) {
        ShopTips::Show(GrowthTools::kMaxLevelTip);
        return;
    }
    if (!GrowthTools::Pay(LocalData_User::GetTelescopeUpLvNeedGold(level))) return;
    UserDataMgr::UpLv_Telescope();
    GrowthTools::PlayLevelUp(animator, levelUpEffect);
}
