/*
 * Rolls the displayed gold from the last target to the current balance. OnEnable and each gold
 * event lead to UpdateUI, which starts a tween that writes the text on every step. The first roll
 * starts from 0, as gold_ does.
 */
#include "economy/counters/GoldFrame.h"

#include <memory>

#include "core/EventMgr.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "engine/tween/Tweens.h"
#include "services/windows/AdsWindowTools.h"
#include "ui/UIMgr.h"
#include "ui/WindowBase.h"

void GoldFrame::Awake() {
    if (btn_add) btn_add->onClick.AddListener(this, &GoldFrame::OnBtn_Add);
}

void GoldFrame::OnEnable() {
    EventMgr::Add(GameEvent::PO_AddGold, this, &GoldFrame::OnAddGold);
    UpdateUI();
}

void GoldFrame::OnDisable() {
    UIComponentBase::OnDisable();
    EventMgr::Remove(GameEvent::PO_AddGold, this, &GoldFrame::OnAddGold);
}

void GoldFrame::UpdateUI() {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return;
    const int64_t now = player->Gold();
    // Shared by the tween's getter and setter, which both run after this method has returned.
    auto shown = std::make_shared<double>(static_cast<double>(gold_));
    engine::Ref<engine::ui::Text> text = text_value;
    engine::TweenerPtr roll =
        engine::Tweens::To<double>([shown] { return *shown; },
                                   [shown, text](double v) {
                                       *shown = v;
                                       if (text) text->SetText(Tools::Convert_Gold(static_cast<int64_t>(v)));
                                   },
                                   static_cast<double>(now), kRollTime);
    roll->SetTarget(this);
    // A roll still running under the key completes first, so this one starts from its final value.
    AddTweener(roll, "gold");
    // Set to the target at once, not when the roll ends. If gold goes from 100 to 250 and then to
    // 300, the second roll starts at 250.
    gold_ = now;
}

void GoldFrame::OnBtn_Add() {
    AdsWindowTools::ClickSound();
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->adsAddGoldWindow)
        ui->adsAddGoldWindow->Show(true, WindowBase::kFadeTime);
}
