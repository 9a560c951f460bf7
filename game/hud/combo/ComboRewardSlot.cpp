/*
 * Shows one step of a combo reward row: its gold value, whether the combo has reached it, and an
 * animation that pays it out. Init fixes the step's combo and value, and UpdateUI then compares
 * that combo with the bout's to choose between the open and received looks. The last slot shows a
 * cup and takes no part in either the comparison or the payout animation.
 */
#include "hud/combo/ComboRewardSlot.h"

#include <cstdlib>
#include <string>

#include "data/UserDataMgr.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "hud/panel/GamePanel.h"
#include "match/GameCtl.h"

namespace {

void SetGroupAlpha(const engine::Ref<engine::GameObject>& go, float alpha) {
    if (!go) return;
    if (auto* group = go->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(alpha);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void ComboRewardSlot::Update() {
    time += engine::Time::deltaTime();
    if (time < interval) return;
    // The timer restarts from 0, so any time beyond the interval is dropped and not carried over.
    time = 0;
    if (animator) animator->SetBool("begin", true);
}

void ComboRewardSlot::Init(int combo, int, bool last) {
    isLast = last;
    SetActive(bg, !isLast);
    Combo = combo;
    // Combo 5 is worth 500 in an ordinary slot and 1000 in the last one.
    Gold = isLast ? combo * 200 : combo * 100;
    if (text_value) text_value->SetText(std::to_string(Gold));
    if (isLast) {
        SetActive(go_cup, true);
        SetActive(go_coin_ui, false);
        SetActive(go_coin_3d, false);
    }
}

void ComboRewardSlot::UpdateUI() {
    if (isLast) return;
    GameCtl* game = GameCtl::Instance();
    auto bout = game ? game->GetBout() : nullptr;
    // Reaching the slot's combo exactly already counts as received; without a bout the slot stays
    // open.
    if (bout && bout->Combo >= Combo) {
        Hide();
    } else {
        Show();
    }
}

void ComboRewardSlot::Show() {
    if (mesh_coin_ui) mesh_coin_ui->SetEnabled(true);
    SetGroupAlpha(go_coin_ui, 1);
    SetActive(go_coin_3d, false);
    SetActive(go_receive, false);
}

void ComboRewardSlot::Hide() {
    if (mesh_coin_ui) mesh_coin_ui->SetEnabled(false);
    SetGroupAlpha(go_coin_ui, 0);
    SetActive(go_coin_3d, false);
    // The reward flight leaves the coin elsewhere, so it is put back here, ready for the next
    // lift.
    if (go_coin_3d) go_coin_3d->transform()->SetLocalPosition({0, 11, 0});
    SetActive(go_receive, true);
}

void ComboRewardSlot::PlayRewardAnimation() {
    if (isLast) return;
    // A new call restarts the animation. The gold is added only at the routine's end, so a run
    // stopped here grants nothing.
    if (reward.IsValid()) StopCoroutine(reward);
    reward = StartCoroutine(Reward());
}

engine::Routine ComboRewardSlot::Reward() {
    SetGroupAlpha(go_coin_ui, 0);
    if (go_coin_3d) {
        go_coin_3d->SetActive(true);
        engine::TweenMoveBy(go_coin_3d->transform(), {0, kCoinLift, 0}, kStepTime);
    }
    co_await engine::WaitForSeconds(kStepTime);
    GamePanel* panel = GamePanel::Current();
    // The coin first lifts for one step, then flies for another. Without a panel or target the
    // flight is left out, but the wait and the payout still follow.
    if (go_coin_3d && panel && panel->goldFlyPos)
        engine::TweenMove(go_coin_3d->transform(), panel->goldFlyPos->position(), kStepTime);
    co_await engine::WaitForSeconds(kStepTime);
    Hide();
    // The amount is parsed from the displayed text, so that text must stay a plain number.
    if (text_value) UserDataMgr::AddGold(std::atoi(text_value->text().c_str()));
}
