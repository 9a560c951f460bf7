/*
 * Links the steps of a staked throw through references between the parts. A StakeItemSlot is
 * chosen in IDW_SelectItemFrame, given its amount in IDW_SelectCountModal and then held by
 * IDW_OperateFrame until it is withdrawn. IDW_ResultModal passes the bet to IDW_WinFrame, which
 * takes the stake from the operate frame and pays it out. No part keeps its own copy of the stake,
 * so a change to the slot's Count counts everywhere at once.
 */
#pragma once
// The parts of the item dice window: the bet frame with the stake's places, the stakeable items,
// the amount dialog, the result dialog with the payout and the item slot that is staked.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/dice/DiceFace.h"
#include "rewards/dice/DiceRules.h"
#include "ui/FrameBase.h"
#include "ui/WindowBase.h"

// Declared ahead because the slot and the frames refer to one another.
class ItemDiceWindow;
class IDW_OperateFrame;
class IDW_SelectItemFrame;
class IDW_SelectCountModal;

// One stakeable item: its name, icon, the amount staked and a small copy per tenth of the holdings
// staked.
class StakeItemSlot : public engine::Behaviour {
  public:
    // Where rectItem stands while the slot is chosen, 30 units above its resting place at zero.
    static inline const engine::Vector2 kRaised{0, 30};

    int ItemID = 0;
    // The amount staked, not the amount held. It follows the slider while the dialog is open, even
    // before the player confirms.
    int64_t Count = 0;
    // The place and parent the slot had in Awake, needed to bring it back after it was moved to a
    // bet.
    engine::Vector2 OldPos;
    engine::Ref<engine::Transform> OldParent;
    engine::Ref<IDW_OperateFrame> operateFrame;
    engine::Ref<ItemDiceWindow> itemDiceWindow;
    engine::Ref<IDW_SelectItemFrame> selectItemFrame;
    engine::Ref<engine::ui::Text> text_itemName;
    engine::Ref<engine::ui::Text> text_count;
    engine::Ref<engine::ui::Text> click_text;
    engine::Ref<engine::ui::Image> img_icon;
    engine::Ref<engine::Transform> rectItem;
    engine::Ref<engine::GameObject> iconPrefab;
    engine::Ref<engine::Transform> iconSlotContainer;
    // The copies made by UpdateObject; they are destroyed through this list before new ones are
    // made.
    std::vector<engine::Ref<engine::GameObject>> iconCloneList;
    engine::Ref<engine::ui::Button> go_clear;
    engine::Ref<engine::ui::Button> btn;

    void Awake() override;
    void Init(int itemID, int64_t count);
    // Refreshes name, icon and number, but not the small copies; SetCount redraws those.
    void UpdateUI();
    void SetCount(int64_t count);
    // int(share x 10) small copies of the item.
    void UpdateObject(float share);
    void ClearIconClone();
    void SetClearButtonState(bool on);
    void Up();
    void Down();
    void OnBtn();
    void OnBtn_Clear();
    // What the player holds of the item.
    int64_t Owned() const;
};

class IDW_OperateFrame : public WindowBase {
  public:
    // Used when a placed stake moves from one bet to another; kFlyTime is for the way in from the
    // item list and back.
    static constexpr float kMoveTime = 0.3f;
    static constexpr float kFlyTime = 0.5f;

    engine::Ref<engine::ui::ToggleGroup> toggleGroup;
    std::vector<engine::Ref<engine::ui::Toggle>> toggleList;
    ::StakeType StakeType = ::StakeType::Min;
    // Where the stake goes for each bet.
    std::vector<engine::Ref<engine::Transform>> flyPosList;
    // The placed stake, or null. The field has the name of its type, so inside this class the type
    // has to be written ::StakeItemSlot.
    engine::Ref<::StakeItemSlot> StakeItemSlot;
    // Shown only once a stake is placed, and hidden again by DeleteFlySlot.
    engine::Ref<engine::GameObject> go_start;
    engine::Ref<ItemDiceWindow> itemDiceWindow;

    void Awake() override;
    void OnToggle_Min(bool isOn);
    void OnToggle_Max(bool isOn);
    void OnToggle_Leopard(bool isOn);
    void CreateFlySlot(::StakeItemSlot* slot);
    void DeleteFlySlot();

  private:
    void OnToggle(::StakeType type, bool isOn);
    engine::Transform* FlyPos() const;
};

class IDW_SelectItemFrame : public WindowBase {
  public:
    // The items on offer, by position in slotList.
    static inline const int kItems[4] = {100, 200, 300, 1000};

    std::vector<engine::Ref<StakeItemSlot>> slotList;
    // The slot that is raised for choosing, which isn't yet a stake; the operate frame holds that.
    engine::Ref<StakeItemSlot> SelectSlot;

    void OnEnable() override;
    // Shown only when not shown already.
    void Show(bool isFade = true, float fadeTime = kFadeTime, std::function<void()> call = nullptr) override;
    void SetSelectSlot(StakeItemSlot* slot);
};

class IDW_SelectCountModal : public WindowBase {
  public:
    engine::Ref<StakeItemSlot> slot;
    // The slot's amount when the dialog opened, for OnBtn_Cancel.
    int64_t oldCount = 0;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> text_count;
    engine::Ref<engine::ui::Text> min_text;
    engine::Ref<engine::ui::Text> max_text;
    engine::Ref<engine::ui::Text> yes_text;
    engine::Ref<engine::ui::Text> quit_text;
    engine::Ref<engine::ui::Button> btnMin;
    engine::Ref<engine::ui::Button> btnMax;
    engine::Ref<engine::ui::Button> btnConfirm;
    engine::Ref<engine::ui::Button> btnCancel;
    engine::Ref<IDW_OperateFrame> operateFrame;
    engine::Ref<IDW_SelectItemFrame> selectItemFrame;

    void Awake() override;
    // Opens the dialog for one slot, with the slider running from 0 to what the player holds.
    void Show(StakeItemSlot* slot);
    using WindowBase::Show;
    void OnBtn_Min();
    void OnBtn_Max();
    void OnBtn_Confirm();
    void OnBtn_Cancel();
    void OnSliderChange(float value);
};

// Enabling this frame adds the payout to the bag, so it should be shown once for each won throw.
class IDW_WinFrame : public FrameBase {
  public:
    engine::Ref<IDW_OperateFrame> operateFrame;
    engine::Ref<engine::ui::Image> img_icon;
    engine::Ref<engine::ui::Text> text_count;
    ::StakeType resultStakeType = ::StakeType::None;
    // The rates give the whole payout, not an extra on top of it: a stake of 50 pays 100 on a
    // small or big bet and 1000 on a triple.
    float minMaxRate = 2;
    float leopardRate = 20;

    // Pays the stake times the rate of the result.
    void OnEnable() override;
};

class IDW_FailFrame : public FrameBase {};

class IDW_ResultModal : public WindowBase {
  public:
    engine::Ref<ItemDiceWindow> itemDiceWindow;
    engine::Ref<IDW_WinFrame> winFrame;
    engine::Ref<IDW_FailFrame> failFrame;
    std::vector<engine::Ref<DiceFace>> imgList;
    engine::Ref<engine::ui::Text> imgDesc;
    // One object for each result, in the order of the StakeType values.
    std::vector<engine::Ref<engine::GameObject>> resultSpriteList;
    engine::Ref<engine::ui::Text> close_text;
    engine::Ref<engine::ui::Text> againBtn_text;
    engine::Ref<engine::ui::Text> closeBtn_text;
    engine::Ref<engine::ui::Button> btnAgain;
    engine::Ref<engine::ui::Button> btnClose;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Fills in the faces and texts, then shows the win or the loss frame; a won throw is paid from
    // inside this call.
    void Show(const std::vector<int>& faces, bool isWin, ::StakeType result);
    using WindowBase::Show;
    void OnBtn_Again();
    void OnBtn_Close();
};
