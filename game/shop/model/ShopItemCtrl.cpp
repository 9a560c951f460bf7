/*
 * Binds one offer to its picture, name and button, and offers the setters that restyle the button.
 * Init fills the fixed parts and then calls UpdateBtn, where a derived control picks the state.
 * Template parts are checked before use, so a template may leave some out.
 */
#include "shop/model/ShopItemCtrl.h"

#include "engine/core/Log.h"
#include "shop/model/BuyableItemNode.h"
#include "shop/model/ShopIcons.h"

std::string ShopItemCtrl::UID() const {
    return _nodeData ? _nodeData->UID : std::string();
}

void ShopItemCtrl::Init(std::shared_ptr<Velmora::GameModule::StandardNode> node) {
    // A node of another class leaves _nodeData null, so UID gives "" and the button is not bound
    // here.
    _nodeData = std::dynamic_pointer_cast<BuyableItemNode>(node);
    if (!_nodeData) {
        engine::Log::Error("ShopItemCtrl.Init: the node is not a shop offer");
        return;
    }
    if (_icon) {
        _icon->SetSprite(ShopIcons::Picture(_nodeData->IconName, ShopIcons::OfferName(*_nodeData)));
        _icon->SetNativeSize();
    }
    if (_txtName) _txtName->SetText(ShopIcons::OfferName(*_nodeData));
    if (_btn) {
        // Removing first keeps a second Init from binding the button twice, which would run
        // OnBtnClicked twice per press.
        _btn->onClick.RemoveListener(this, &ShopItemCtrl::OnBtnPressed);
        _btn->onClick.AddListener(this, &ShopItemCtrl::OnBtnPressed);
    }
    UpdateBtn(*_nodeData);
}

void ShopItemCtrl::SetBtnImage(BtnState state) {
    auto* image = _btn ? dynamic_cast<engine::ui::Image*>(_btn->targetGraphic.Get()) : nullptr;
    if (!image) return;
    if (_adLook) _adLook->SetActive(state == BtnState::AD);
    const auto index = static_cast<size_t>(state);
    // Sprites win over colours: with two sprites and five colours, Buy (1) shows a sprite and
    // Equip (2) a colour. White undoes the tint of an earlier state.
    if (index < _arrBtnImage.size()) {
        image->SetColor(engine::Color::white);
        image->SetSprite(_arrBtnImage[index]);
        image->SetNativeSize();
    } else if (index < _arrBtnColors.size()) {
        image->SetSprite(nullptr);
        image->SetColor(_arrBtnColors[index]);
    } else {
        image->SetColor(engine::Color::clear);
    }
}

void ShopItemCtrl::SetBtnIcon(BtnConsume consume) {
    const auto index = static_cast<size_t>(consume);
    if (_btnIcon && index < _arrBtnIcons.size()) {
        _btnIcon->SetSprite(_arrBtnIcons[index]);
        _btnIcon->SetNativeSize();
    }
    // At most one look stays on; an index past the end turns them all off.
    for (size_t i = 0; i < _arrBtnIconLooks.size(); ++i)
        if (_arrBtnIconLooks[i]) _arrBtnIconLooks[i]->SetActive(i == index);
}

void ShopItemCtrl::SetBtnActive(bool active) {
    if (_btn) _btn->gameObject()->SetActive(active);
}

void ShopItemCtrl::SetBtnIconActive(bool active) {
    if (_btnIcon) _btnIcon->gameObject()->SetActive(active);
}

void ShopItemCtrl::SetBtnText(const std::string& text) {
    if (_btnText) _btnText->SetText(text);
}

void ShopItemCtrl::SetBtnTextActive(bool active) {
    if (_btnText) _btnText->gameObject()->SetActive(active);
}
