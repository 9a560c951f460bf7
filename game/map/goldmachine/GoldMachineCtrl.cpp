/*
 * Runs one building's gold machine display as a timer in front of GoldMachineModel, keeping only
 * the building's uid and the timers itself. InitGoldMachine has to come first: it sets the uid
 * that the other calls pass to the model and, when a record exists, sets hasGoldMachine, without
 * which Update does nothing. From then on Update credits gold whenever the timer runs out, and a
 * button press claims it; both then read the amount back from the model for the label.
 */
#include "map/goldmachine/GoldMachineCtrl.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "map/model/goldmachine/GoldMachineModel.h"
#include "ui/ShellTemplates.h"
#include "ui/UIMgr.h"

void GoldMachineCtrl::Awake() {
    if (_btn) _btn->onClick.AddListener(this, &GoldMachineCtrl::OnBtn);
    if (goldMachineGO) goldMachineGO->SetActive(false);
}

void GoldMachineCtrl::Update() {
    if (!hasGoldMachine) return;
    const float dt = engine::Time::deltaTime();
    _restTime -= dt;
    deltaSec += dt;
    // The timer is restarted before the label is refreshed below, so a frame that does both shows
    // 0:60 and not 0:0.
    if (_restTime <= 0) {
        GoldUp();
        _restTime = _duration;
    }
    if (deltaSec >= 1) {
        UpdateRestTime(_restTime);
        deltaSec = 0;
    }
}

void GoldMachineCtrl::InitGoldMachine(const std::string& buildingUID, const engine::DateTime&) {
    _buildingUID = buildingUID;
    CheckGoldMachine();
}

void GoldMachineCtrl::CheckGoldMachine() {
    GoldMachineModel model;
    if (!model.ExistMachine(_buildingUID)) return;
    const engine::DateTime now = engine::Clock::Now();
    const float elapsed = static_cast<float>((now - model.GetLastTime(_buildingUID)).TotalSeconds());
    _restTime = elapsed > 0 ? std::fmod(elapsed, _duration) : 0;
    model.UpdateGold(_buildingUID, now);
    hasGoldMachine = true;
    ShowGoldMachine(model.GetAmount(_buildingUID), _restTime);
}

void GoldMachineCtrl::GoldUp() {
    GoldMachineModel model;
    model.UpdateGold(_buildingUID, engine::Clock::Now());
    UpdateAmount(model.GetAmount(_buildingUID));
}

void GoldMachineCtrl::ShowGoldMachine(int amount, float second) {
    if (goldMachineGO) goldMachineGO->SetActive(true);
    UpdateAmount(amount);
    UpdateRestTime(second);
}

void GoldMachineCtrl::UpdateAmount(int amount) {
    if (_txtAmount) _txtAmount->SetText(calc(amount));
}

void GoldMachineCtrl::UpdateRestTime(float restTime) {
    if (_txtTime) _txtTime->SetText("0:" + std::to_string(static_cast<int>(std::nearbyint(restTime))));
}

std::string GoldMachineCtrl::calc(int size) {
    const auto n = [](int v) { return std::to_string(v); };
    if (size < 1000) return n(size);
    if (size < 1000000) return n(size / 1000) + "k";
    // Division drops the remainder instead of rounding: 12345678 gives 12, then 345678 / 1000 =
    // 345, so "12m345k".
    if (size < 1000000000) return n(size / 1000000) + "m" + n(size % 1000000 / 1000) + "k";
    return n(size / 1000000000) + "b" + n(size % 1000000000 / 1000000) + "m" + n(size % 1000000 / 1000) + "k";
}

void GoldMachineCtrl::OnBtn() {
    GoldMachineModel model;
    // The claim comes before the amount is read, so the label shows what is left; a claim of 0
    // plays no coins.
    const int collected = model.ClaimGold(_buildingUID);
    UpdateAmount(model.GetAmount(_buildingUID));
    if (collected > 0) PlayFlyGold();
}

void GoldMachineCtrl::PlayFlyGold() {
    UIMgr* ui = UIMgr::Instance();
    auto coin = engine::Resources::Load<engine::GameObject>(std::string(ShellTemplatePaths::GoldFly));
    if (!_explode || !coin || !ui || !ui->goldText) return;
    _explode->Explode(coin.get(), kFlyCoins, transform()->position(), ui->goldText->transform()->position());
}
