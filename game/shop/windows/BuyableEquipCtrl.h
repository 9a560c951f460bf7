#pragma once
// The control of an equipment offer: the equipped and owned marks, and once owned an equip button
// ("equipment") or the equipped state ("Equipped"). A cue offer's card button shows that cue on the
// shop's cue card (OnClickCub), and its light marks the cue the card shows.
#include <any>

#include "engine/core/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "shop/windows/BuyableItemCtrl.h"
#include "ui/CueAndTableArt.h"

class BuyableEquipNode;

class BuyableEquipCtrl : public BuyableItemCtrl {
  public:
    // The trail that the scripts' SelectFirstTrail picks.
    static constexpr int kFirstTrailShopID = 312;

    engine::Ref<engine::GameObject> _imgEquip;
    engine::Ref<engine::GameObject> _imgExist;
    int shopItemId = 0;
    // Optional.
    engine::Ref<engine::ui::Image> icon_image;
    engine::Ref<engine::GameObject> light_image;
    // The card button of a cue offer (optional).
    engine::Ref<engine::ui::Button> _btnCard;
    // The drawn cue or table of the offer (optional).
    engine::Ref<CueArt> cueArt;
    engine::Ref<TableArt> tableArt;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(std::shared_ptr<Velmora::GameModule::StandardNode> node) override;
    void UpdateBtn(const Velmora::GameModule::StandardNode& data) override;
    void PlayActive() override;
    void PlayEquip(bool equip);
    void SetLightTrue();
    void SetLightFalse();
    // Shows this cue on the card: a fresh model's offer of shopItemId raised with OnClickCub.
    void OnBtnClick();

  private:
    const BuyableEquipNode* Equipment() const;
    void ShowMarks(bool equipped);
    void OnSelectFirstTrail(const std::any&);
};
