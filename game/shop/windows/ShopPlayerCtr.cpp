/*
 * Fills the panel from the player model each time it is enabled, and redraws the title alone when
 * a title event arrives. The subscription runs from Awake to OnDestroy rather than with enabling,
 * so a title claimed while the panel is hidden still reaches it. Without a player model nothing on
 * the panel changes.
 */
#include "shop/windows/ShopPlayerCtr.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "engine/text/Format.h"
#include "map/model/GameDataModel.h"
#include "shop/model/ShopIcons.h"
#include "ui/ItemArt.h"

namespace {

PlayerModel* Player() {
    GameDataModel* owner = GameDataModel::Instance();
    return owner ? owner->_playerModel.get() : nullptr;
}

}  // namespace

void ShopPlayerCtr::Awake() {
    EventMgr::Add(GameEvent::TitleUpdate, this, &ShopPlayerCtr::OnTitleUpdate);
}

void ShopPlayerCtr::OnDestroy() {
    EventMgr::Remove(GameEvent::TitleUpdate, this, &ShopPlayerCtr::OnTitleUpdate);
}

// The claimed title is the player's current one, whatever record the event carries.
void ShopPlayerCtr::OnTitleUpdate(const std::any&) {
    ShowTitle();
}

void ShopPlayerCtr::ShowTitle() {
    PlayerModel* player = Player();
    if (!_imgTitle || !player) return;
    const std::string title = player->Title();
    // An empty title leaves the picture as it was.
    if (title.empty()) return;
    _imgTitle->SetSprite(ShopIcons::Picture(title, "", 120));
    ItemArt::ShowTitle(_imgTitle.Get(), title);
}

void ShopPlayerCtr::OnEnable() {
    PlayerModel* player = Player();
    if (!player) return;
    // _txtExp shows the level, and _txtLevel below shows the experience.
    if (_txtExp) _txtExp->SetText("Lv." + std::to_string(player->Level()));
    ShowTitle();
    if (_txtLevel) _txtLevel->SetText(engine::text::Format(LocalText("exp"), player->Exp()));
    if (_expSlider) {
        const int64_t maxExp = player->MaxExp();
        // Dividing as doubles keeps the fraction: 50 of 200 gives 0.25, where integer division
        // would give 0. A maximum of 0 sets the slider to 0 instead of dividing.
        _expSlider->SetValue(
            maxExp > 0 ? static_cast<float>(static_cast<double>(player->Exp()) / static_cast<double>(maxExp))
                       : 0.0f);
    }
}
