/*
 * Adds ownership and equipping to the plain offer control. Init passes the node to the base class
 * first and then reads it back through Equipment(), which is null for a node of another kind. The
 * button is drawn in two layers: the base class draws the price state, and UpdateBtn replaces it
 * once the equipment is owned.
 */
#include "shop/windows/BuyableEquipCtrl.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "shop/model/BuyableEquipNode.h"
#include "shop/model/ShopFactory.h"
#include "shop/model/ShopIcons.h"

void BuyableEquipCtrl::Awake() {
    if (_btnCard) _btnCard->onClick.AddListener(this, &BuyableEquipCtrl::OnBtnClick);
}

// Listening follows the enabled state, so a control on a hidden tab does not react to
// SelectFirstTrail.
void BuyableEquipCtrl::OnEnable() {
    EventMgr::Add(GameEvent::SelectFirstTrail, this, &BuyableEquipCtrl::OnSelectFirstTrail);
}

void BuyableEquipCtrl::OnDisable() {
    EventMgr::Remove(GameEvent::SelectFirstTrail, this, &BuyableEquipCtrl::OnSelectFirstTrail);
}

const BuyableEquipNode* BuyableEquipCtrl::Equipment() const {
    return dynamic_cast<const BuyableEquipNode*>(_nodeData.get());
}

void BuyableEquipCtrl::Init(std::shared_ptr<Velmora::GameModule::StandardNode> node) {
    BuyableItemCtrl::Init(std::move(node));
    const BuyableEquipNode* equipment = Equipment();
    if (!equipment) return;
    // A UID that is not a number gives 0.
    shopItemId = ParseInt32(equipment->UID).value_or(0);
    if (icon_image) {
        icon_image->SetSprite(ShopIcons::Picture(equipment->IconName, ShopIcons::OfferName(*equipment)));
    }
    if (cueArt) cueArt->Show(equipment->EquipID(), false);
    if (tableArt) tableArt->Show(equipment->EquipID());
    ShowMarks(equipment->IsEquiped);
}

// At most one mark shows: equipped equipment is owned too, so the equipped mark takes the place of
// the owned one.
void BuyableEquipCtrl::ShowMarks(bool equipped) {
    const BuyableEquipNode* equipment = Equipment();
    const bool owned = equipment && equipment->Active;
    if (_imgEquip) _imgEquip->SetActive(equipped);
    if (_imgExist) _imgExist->SetActive(owned && !equipped);
}

void BuyableEquipCtrl::UpdateBtn(const Velmora::GameModule::StandardNode& data) {
    BuyableItemCtrl::UpdateBtn(data);
    const auto* equipment = dynamic_cast<const BuyableEquipNode*>(&data);
    // Equipment not yet owned keeps the price button the base class has just drawn.
    if (!equipment || !equipment->Active) return;
    SetBtnIconActive(false);
    SetBtnTextActive(true);
    if (equipment->IsEquiped) {
        SetBtnImage(BtnState::AlreadyEquip);
        SetBtnText(LocalText("Equipped"));
    } else {
        SetBtnImage(BtnState::Equip);
        SetBtnText(LocalText("equipment"));
    }
}

// The equip image is only a starting point; with a node present, UpdateBtn then draws the state
// the node really has.
void BuyableEquipCtrl::PlayActive() {
    SetBtnImage(BtnState::Equip);
    if (_nodeData) UpdateBtn(*_nodeData);
    if (_imgExist) _imgExist->SetActive(true);
}

void BuyableEquipCtrl::PlayEquip(bool equip) {
    ShowMarks(equip);
    if (_nodeData) UpdateBtn(*_nodeData);
}

void BuyableEquipCtrl::SetLightTrue() {
    if (light_image) light_image->SetActive(true);
}

void BuyableEquipCtrl::SetLightFalse() {
    if (light_image) light_image->SetActive(false);
}

// The node sent comes from a model built for this click, not from the panel's own list, so
// receivers get a separate object. An id the fresh list lacks raises nothing.
void BuyableEquipCtrl::OnBtnClick() {
    ShopModel fresh(ShopFactory::CreateShopList(), nullptr, nullptr);
    auto node = std::dynamic_pointer_cast<BuyableEquipNode>(fresh.Find(std::to_string(shopItemId)));
    if (node) EventMgr::Tigger(GameEvent::OnClickCub, node);
}

void BuyableEquipCtrl::OnSelectFirstTrail(const std::any&) {
    // This goes through OnBtnClicked, which runs the offer itself, and not through OnBtnClick,
    // which only shows the card.
    if (shopItemId == kFirstTrailShopID) OnBtnClicked();
}
