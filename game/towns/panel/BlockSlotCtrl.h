#pragma once
// One build slot of a town row: its block, level, production, cost, store and cooldown. While shown it
// adds the slot's production every 60 seconds and counts its cooldown down; its buttons claim the
// store or open the build list, upgrade, unlock the slot or shorten the cooldown for an ad, and open
// the level preview. It redraws from every town event about its own slot.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "towns/model/TownVOs.h"

class PopupWindow;

class BlockSlotCtrl : public engine::Behaviour {
  public:
    static constexpr float kTick = 60;
    // Seconds of production a store holds.
    static constexpr float kStoreSeconds = 7200;
    static constexpr float kAdShortening = 3600;

    // "{0:00}:{1:00}:{2:00}" of the whole hours, minutes and seconds.
    static std::string CDText(float remainCD);

    engine::Event<SlotVO> onSlotClicked;

    engine::Ref<engine::GameObject> _locked;
    engine::Ref<engine::GameObject> _empty;
    engine::Ref<engine::GameObject> _builded;
    engine::Ref<engine::GameObject> _upgrade;
    engine::Ref<engine::GameObject> _ad;
    engine::Ref<engine::Transform> _animRoot;
    engine::Ref<engine::ui::Button> _openBuildListBtn;
    engine::Ref<engine::ui::Button> _btnUpgradeBuild;
    engine::Ref<engine::ui::Button> _btnADUnlock;
    engine::Ref<engine::ui::Button> _btnADUpgrade;
    engine::Ref<engine::ui::Button> _btnSlotPreview;
    engine::Ref<engine::ui::Text> _slotTitle;
    engine::Ref<engine::ui::Text> _txtBlockLevel;
    engine::Ref<engine::ui::Text> _txtStore;
    engine::Ref<engine::ui::Text> _txtProduce;
    engine::Ref<engine::ui::Text> _txtCost;
    engine::Ref<engine::ui::Text> _txtDuration;
    engine::Ref<engine::ui::Text> _txtRemainCD;
    engine::Ref<engine::ui::Image> _imgBlock;
    engine::Ref<engine::ui::Image> _imgFull;
    engine::Ref<engine::ui::Slider> _sliderProduce;

    SlotVO _slotVO;
    bool hasVO = false;
    engine::Ref<PopupWindow> _popupWindow;
    float _durationTime = kTick;
    float _remainTime = 0;
    engine::Ref<engine::GameObject> _cdAnim;
    engine::Ref<engine::GameObject> _buidAnim;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Init(const SlotVO& vo);
    void UpdateSlot(const SlotVO& vo);
    void UpdateLocked(bool locked);
    void UpdateBuilded(bool built);
    void UpdateCD(const SlotVO& vo);
    void UpdateProduce(float cur, float max);
    // Gold per second of the built block, 0 for an empty slot.
    float GetProduce() const;
    void UpdateCDManually();
    void CalcStore();
    void AnimBuildTrigger();

    void OnBlockBuild(const std::any& payload);
    void OnBlockUpgrade(const std::any& payload);
    void OnEnterCD(const std::any& payload);
    void OnExitCD(const std::any& payload);
    void OnSlotUpdate(const std::any& payload);

  private:
    // Takes the payload when it is this slot's; false for any other slot.
    bool TakeOwn(const std::any& payload);
    void OnSlotButton();
    void OnUpgradeButton();
    void OnAdUnlockButton();
    void OnAdUpgradeButton();
    void OnPreviewButton();
};
