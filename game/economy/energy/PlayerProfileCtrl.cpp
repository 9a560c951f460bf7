/*
 * Shows the energy from UserDataMgr, and the level, experience and title from the player model.
 * Awake takes the model and registers with it and for the energy and title events; news of energy,
 * level and experience leads to UpdateManually, the title event to ShowTitle. The countdown is
 * polled instead, in Update. The ad events are heard only while enabled and lead to the reward
 * popup.
 */
#include "economy/energy/PlayerProfileCtrl.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_User.h"
#include "economy/EconomyLinks.h"
#include "economy/energy/PhyMgr.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "map/model/GameDataModel.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsRewardType.h"
#include "ui/SpriteAtlas.h"

void PlayerProfileCtrl::Awake() {
    if (_btnLevel) _btnLevel->onClick.AddListener(this, &PlayerProfileCtrl::OnBtnLevel);
    if (_btnEnergy) _btnEnergy->onClick.AddListener(this, &PlayerProfileCtrl::OnBtnEnergy);
    // The model is looked up only here; the other methods test the pointer and skip level,
    // experience and title when it is null.
    if (GameDataModel* model = GameDataModel::Instance()) _playerModel = model->_playerModel;
    if (_playerModel) {
        _playerModel->AddListner(this);
    } else {
        engine::Log::Error("PlayerProfileCtrl: there is no player model; level and title are not shown");
    }
    EventMgr::Add(GameEvent::PO_AddPhy, this, &PlayerProfileCtrl::OnAddPhy);
    EventMgr::Add(GameEvent::TitleUpdate, this, &PlayerProfileCtrl::OnTitleUpdate);
}

void PlayerProfileCtrl::OnEnable() {
    // Paired with OnDisable, so a profile that is switched off opens no reward popup, and enabling
    // it again does not add the handlers twice.
    EventMgr::Add(GameEvent::AfterAdsAddHpy, this, &PlayerProfileCtrl::OnAfterAdsAddHpy);
    EventMgr::Add(GameEvent::AfterAdsAddDiamonds, this, &PlayerProfileCtrl::OnAfterAdsAddDiamonds);
}

void PlayerProfileCtrl::OnDisable() {
    EventMgr::Remove(GameEvent::AfterAdsAddHpy, this, &PlayerProfileCtrl::OnAfterAdsAddHpy);
    EventMgr::Remove(GameEvent::AfterAdsAddDiamonds, this, &PlayerProfileCtrl::OnAfterAdsAddDiamonds);
}

void PlayerProfileCtrl::OnDestroy() {
    // The model keeps plain pointers to its listeners.
    if (_playerModel) _playerModel->RemoveListener(this);
}

void PlayerProfileCtrl::Start() {
    Init();
    if (_playerModel) ShowTitle(_playerModel->Title());
}

// Redraws everything but the countdown, which Update keeps current by itself.
void PlayerProfileCtrl::Init() {
    if (_playerModel) ShowTitle(_playerModel->Title());
    ShowLevelAndExp();
    UpdateManually();
}

void PlayerProfileCtrl::UpdateManually() {
    const int energy = UserDataMgr::GetPhy();
    const int cap = LocalData_User::Limit_Phy;
    if (_txtEnergy) _txtEnergy->SetText(std::to_string(energy) + "/" + std::to_string(cap));
    // 12 points against a cap of 20 give 0.6. The casts come before the division, since whole
    // numbers would give 0 for an energy below the cap.
    if (_sliderEnergy) _sliderEnergy->SetValue(static_cast<float>(energy) / static_cast<float>(cap));
    // On at 3 points, off at 4. The Energy bar draws its line elsewhere: it warns only below 3.
    if (_goWarningEnergy) _goWarningEnergy->SetActive(energy <= kWarningAtMost);
    ShowLevelAndExp();
}

void PlayerProfileCtrl::ShowLevelAndExp() {
    if (!_playerModel) return;
    if (_txtLevel) _txtLevel->SetText("Lv." + std::to_string(_playerModel->Level()));
    // The localized text under the key "exp" serves as the format string, with the experience as
    // its one argument.
    if (_txtExp) _txtExp->SetText(engine::text::Format(LocalText("exp"), _playerModel->Exp()));
    // 50 of 200 puts the slider at 0.25; a needed amount of 0 or less gives an empty bar instead
    // of a division by zero.
    const int64_t needed = _playerModel->MaxExp();
    if (_expSlider)
        _expSlider->SetValue(needed > 0 ? static_cast<float>(_playerModel->Exp()) / static_cast<float>(needed)
                                        : 0.0f);
}

void PlayerProfileCtrl::UpdateLevel(int level) {
    // The redraw reads the level from the model. The parameter goes only into the notification,
    // where it travels as text.
    UpdateManually();
    Velmora::GameModule::GameManager::GetInstance()->SendNotification(GameMessages::LEVELUP,
                                                                      std::to_string(level));
}

void PlayerProfileCtrl::Update() {
    if (!_timeCounter) return;
    // Checked each frame, because the time left changes without an event. The text's object is
    // switched off at the cap and comes back once energy is spent below it.
    const bool counting = UserDataMgr::GetPhy() < LocalData_User::Limit_Phy;
    _timeCounter->gameObject()->SetActive(counting);
    if (counting) _timeCounter->SetText(CountdownText(PhyMgr::SecondsToNextPhy()));
}

std::string PlayerProfileCtrl::CountdownText(int64_t seconds) {
    // The time left is negative while a step is due that PhyMgr has not yet stamped.
    if (seconds < 0) seconds = 0;
    // 125 seconds give 02:05. Hours are not split off: 3700 seconds give 61:40.
    return engine::text::Format("{0:00}:{1:00}", seconds / 60, seconds % 60);
}

void PlayerProfileCtrl::OnTitleUpdate(const std::any&) {
    // The claimed title is the model's current one; its picture is the title row's name.
    if (_playerModel) ShowTitle(_playerModel->Title());
}

void PlayerProfileCtrl::ShowTitle(const std::string& name) {
    // An empty name keeps the picture that is there.
    if (!_imgTitle || name.empty()) return;
    std::shared_ptr<engine::Sprite> sprite = LoadSpriteIfPresent(name);
    // A title without a picture of its own gets a sprite generated under its name.
    if (!sprite) sprite = engine::Sprite::Generated(name);
    // The template makes this image fully transparent until it has a title; white brings its
    // opacity back.
    _imgTitle->SetColor(engine::Color::white);
    _imgTitle->SetSprite(std::move(sprite));
}

void PlayerProfileCtrl::OnAfterAdsAddHpy(const std::any&) {
    // The amount shown is the configured one; the event's payload is not read.
    ShowReward(GameItemIds::Energy, LocalData_User::AdsAddPhy);
}

void PlayerProfileCtrl::OnAfterAdsAddDiamonds(const std::any&) {
    ShowReward(GameItemIds::Diamonds, LocalData_User::AdsAddDiamonds);
}

void PlayerProfileCtrl::ShowReward(int itemID, int amount) {
    // The popup is a callable fetched through EconomyLinks that may be unset, so it is tested
    // before the call.
    if (const auto& popup = EconomyLinks::GetRewardPopup()) {
        popup(itemID, amount);
    } else {
        engine::Log::Error("PlayerProfileCtrl: the reward popup is not available");
    }
}

void PlayerProfileCtrl::OnBtnEnergy() {
    AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Phy));
}
