/*
 * Draws the lives as a row of chalks and sells the next level. Refresh rebuilds the whole row on
 * enabling and on each PO_UpLv_HP, and chalkGoList holds what it must clear the next time. The
 * button goes to OnBtn_UpLv, which checks the level, then the gold, before it raises anything.
 * Gold changes need no redraw, since nothing drawn here depends on the player's gold.
 */
#include "shop/growth/CW_HPCultivateFrame.h"

#include "core/EventMgr.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "services/windows/AdsWindowTools.h"
#include "shop/ShopTips.h"
#include "shop/growth/GrowthTools.h"

void CW_HPCultivateFrame::Awake() {
    if (btnLvUp) btnLvUp->onClick.AddListener(this, &CW_HPCultivateFrame::OnBtn_UpLv);
}

void CW_HPCultivateFrame::OnEnable() {
    EventMgr::Add(GameEvent::PO_UpLv_HP, this, &CW_HPCultivateFrame::OnChanged);
    Refresh();
}

void CW_HPCultivateFrame::OnDisable() {
    EventMgr::Remove(GameEvent::PO_UpLv_HP, this, &CW_HPCultivateFrame::OnChanged);
}

// Returns null without a template or container; the row then stays empty and Refresh carries on.
engine::GameObject* CW_HPCultivateFrame::AddChalk() {
    if (!chalkTemplate || !container) return nullptr;
    engine::GameObject* chalk = engine::Instantiate(chalkTemplate.Get(), container.Get());
    chalk->SetActive(true);
    chalkGoList.push_back(chalk);
    return chalk;
}

void CW_HPCultivateFrame::Refresh() {
    for (auto& chalk : chalkGoList) {
        if (!chalk) continue;
        // The blinking chalk's fade loops without end, so it is killed before its image is
        // destroyed.
        if (auto* image = chalk->GetComponent<engine::ui::Image>()) engine::Tweens::KillTarget(image);
        engine::DestroyImmediate(chalk.Get());
    }
    chalkGoList.clear();
    if (go_addText) go_addText->SetActive(false);
    const int level = GrowthTools::Current().hp;
    if (text_lv) text_lv->SetText("Lv." + std::to_string(level));
    for (int i = 0; i < LocalData_User::Default_HP; ++i)
        AddChalk();
    // Level 4 still gets the extra chalk, level 5 does not.
    if (level <= kTopLevelTest) {
        if (engine::GameObject* next = AddChalk()) {
            if (auto* image = next->GetComponent<engine::ui::Image>()) {
                if (!chalkSpriteList.empty()) image->SetSprite(chalkSpriteList[0]);
                engine::TweenFade(image, 0.0f, 1.0f)
                    ->SetLoops(-1, engine::LoopType::Yoyo)
                    ->SetEase(engine::Ease::Linear);
            }
        }
        if (go_addText) go_addText->SetActive(true);
    }
    // The blinking chalk counts too: 5 full lives and 1 blinking give 6 * 60 = 360.
    if (auto* rect = engine::ui::RectOf(chalkFrame.Get()))
        rect->SetSizeDelta({kChalkSize * static_cast<float>(chalkGoList.size()), kChalkSize});
    if (text_needGold) text_needGold->SetText(Tools::Convert_Gold(LocalData_User::GetHPUpLvNeedGold(level)));
}

void CW_HPCultivateFrame::OnBtn_UpLv() {
    AdsWindowTools::ClickSound();
    const int level = GrowthTools::Current().hp;
    if (level > kTopLevelTest) {
        ShopTips::Show(GrowthTools::kMaxLevelTip);
        return;
    }
    // Pay has already shown its tip when it returns false, so there is nothing more to tell the
    // player here.
    if (!GrowthTools::Pay(LocalData_User::GetHPUpLvNeedGold(level))) return;
    UserDataMgr::UpLv_HP();
    UserDataMgr::AddHP(1);
}
