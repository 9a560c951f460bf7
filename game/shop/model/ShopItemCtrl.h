#pragma once
// The base of the shop's offer controls: the offer's picture and its button, whose look follows the
// button state and the currency. Made from the offer templates by ShopFactory::CreateNodeCtrl.
//
// The game ships no art: a state without a sprite in _arrBtnImage takes its colour from
// _arrBtnColors (the ad state shows _adLook on it), and a currency without a sprite in _arrBtnIcons
// shows its drawn look from _arrBtnIconLooks.
#include <memory>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class BuyableItemNode;

class ShopItemCtrl : public engine::Behaviour {
  public:
    enum class BtnState { InValid = 0, Buy = 1, Equip = 2, AlreadyEquip = 3, AD = 4, None = 5 };
    enum class BtnConsume { Diamond = 0, Gold = 1 };

    std::shared_ptr<BuyableItemNode> _nodeData;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Button> _btn;
    std::vector<std::shared_ptr<engine::Sprite>> _arrBtnImage;
    std::vector<engine::Color> _arrBtnColors;
    engine::Ref<engine::GameObject> _adLook;
    engine::Ref<engine::ui::Image> _btnIcon;
    engine::Ref<engine::ui::Text> _btnText;
    std::vector<std::shared_ptr<engine::Sprite>> _arrBtnIcons;
    std::vector<engine::Ref<engine::GameObject>> _arrBtnIconLooks;
    // The offer's name (optional in a template).
    engine::Ref<engine::ui::Text> _txtName;

    // The node's UID; "" before Init.
    std::string UID() const;

    // Keeps the node (which must be an offer), shows its picture, binds the button and updates it.
    virtual void Init(std::shared_ptr<Velmora::GameModule::StandardNode> node);
    virtual void UpdateBtn(const Velmora::GameModule::StandardNode& data) = 0;
    virtual void OnBtnClicked() = 0;
    // The offer just became owned.
    virtual void PlayActive() {}

    void SetBtnImage(BtnState state);
    void SetBtnIcon(BtnConsume consume);
    void SetBtnActive(bool active);
    void SetBtnIconActive(bool active);
    void SetBtnText(const std::string& text);
    void SetBtnTextActive(bool active);

  protected:
    void OnBtnPressed() { OnBtnClicked(); }
};
