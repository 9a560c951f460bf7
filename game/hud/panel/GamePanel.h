#pragma once
// The match panel: the one full-screen panel under the canvas while a stage is played. It shows the
// stage label, the top and bottom bars or the AI duel frame, the life counter, the power readout
// while the slider is dragged, a cushion hint for beginners and the last ball's slow-motion button,
// and carries the aid buttons (regret ball, telescope, free ball, power prop, target switch), the
// menu buttons and the touch controls: the spin joystick (its knob is the spin pad), the fine-turn
// roller and the hit-point window. The match controller shows and hides it; the panel never starts
// or judges a shot.
//
// Its 24 bus handlers exist exactly while it is enabled. For 0.1 s to 2 s after it is enabled it is
// invisible and table touches are off, while the table settles.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Text.h"
#include "hud/aids/HPFrame.h"
#include "hud/aids/StockCounterCtl.h"
#include "hud/aids/TelescopeUI.h"
#include "hud/combo/ComboRewardCtl.h"
#include "hud/combo/GP_Combo.h"
#include "table/cue/PowerSlotCtl.h"
#include "ui/PanelBase.h"
#include "ui/WindowBase.h"

class GamePanel : public PanelBase {
  public:
    static constexpr float kHideDelay = 0.1f;
    static constexpr float kShowDelay = 2.0f;
    // Beyond this many finished level nodes a player never sees the cushion hint.
    static constexpr int kHintNodeLimit = 13;
    // The cushion hint follows the aiming aid up to this normal-stage progress.
    static constexpr int kHintProgressLimit = 9;
    static constexpr const char* kPowerEffect = "Effect/trailer/Power_Effect";
    static constexpr const char* kShortHint = "<color=#5afff9>还差那么一点</color>";
    // The template the scripts make their points panel from when IEShow first shows it.
    static constexpr const char* kPointsPanelTemplate = "LuaPanels/PointAndDiamondPanel";

    // The match panel of the UI root, or null.
    static GamePanel* Current();

    engine::Ref<engine::ui::RectTransform> rect_redPoint;
    engine::Ref<engine::ui::RectTransform> rect_AimingPoint;
    engine::Ref<engine::ui::RectTransform> rect_redPoint3;
    // The spin-point picker, shown by the aiming code.
    engine::Ref<WindowBase> PointOperate;
    // The power slider under "CommonFrame"; the turn record and the AI read its value.
    engine::Ref<PowerSlotCtl> powerSlotCtl;
    engine::Ref<engine::ui::Button> btn_function;
    engine::Ref<engine::Transform> goldFlyPos;
    engine::Ref<HPFrame> hpFrame;
    engine::Ref<RegretBallBtnCtl> regretBallBtnCtl;
    engine::Ref<FreeBallBtnCtl> freeBallBtnCtl;
    engine::Ref<ComboRewardCtl> comboRewardCtl;
    engine::Ref<engine::ui::CanvasGroup> cg_3DHideFrame;
    engine::Ref<GP_Combo> gp_combo;
    engine::Ref<engine::ui::Text> text_stage;
    engine::Ref<TelescopeUI> telescopeUI;
    engine::Ref<engine::GameObject> topRightLeftBottomMask;
    engine::Ref<engine::GameObject> go_normalFrame;
    engine::Ref<engine::ui::CanvasGroup> cg_powerValue;
    engine::Ref<engine::ui::Text> text_powerValue;
    engine::Ref<engine::ui::Text> msg;
    bool flag = false;
    // The aiming aid's last prediction was a ball stopping short of its pocket: the hint has its text.
    bool predictedShort = false;
    engine::Ref<engine::GameObject> stageTitle;
    engine::Ref<engine::GameObject> BottomFrame;
    engine::Ref<engine::GameObject> TopFrame;
    engine::Ref<engine::GameObject> AIFramePanel;
    engine::Ref<engine::ui::Graphic> powerIcon;
    engine::Ref<engine::ui::Text> powerNum;
    engine::Ref<engine::GameObject> Slow_Btn;
    engine::Ref<engine::ui::CanvasGroup> AIBtn_CG;
    bool isTurnAIHit = false;
    int switchTargetBallIndex = 0;
    // The regret and free-ball buttons (the effects displayer's glows sit on them).
    engine::Ref<engine::ui::Button> btn_regretBall;
    engine::Ref<engine::ui::Button> btn_freeBall;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void UpdateUI();
    // The two hit-point dots at (width x / 2, height y / 2) of the spin pad.
    void SetRedPoint(float x, float y);

    // Buttons (bound on the template; the regret and telescope ones are also called by other parts).
    void OnBtn_RegretBall();
    void OnBtn_Telescope();
    void OnBtn_Power();
    void OnBtn_FreeBall();
    void OnBtn_SwitchTargetBall();
    void OnBtn_MainBallTelescope();
    void OnBtn_Function();
    void OnBtn_Shop();
    void OnBtn_Cultivate();
    void OnBtn_Cue();
    void OnBtn_OpenBagRewardInfo();
    void OnBtn_Video();
    void OnSlow_OnClick();

    // The timed calls of an enabling: table touches off and the panel invisible, then back.
    void IEHide();
    void IEShow();

  private:
    void SetBars(bool aiDuel);
    // Both blocks of controls shown (or hidden while balls roll), and the menu button with them.
    void SetControls(bool shown);
    void ApplyBossStageLabel();

    void OnStageLoadComplete(const std::any&);
    void OnRefresh(const std::any&) { UpdateUI(); }
    void OnPower(const std::any&);
    void OnStart(const std::any&);
    void OnTurnBack(const std::any&);
    void OnDragPowSlot(const std::any& payload);
    void OnDragPowSlotEnd(const std::any&);
    void OnSetIntoBag(const std::any& payload);
    void OnShowIntoBagPosition(const std::any&) { flag = false; }
    void OnCollisionEdgePosition(const std::any& payload);
    void OnIsTurnAIHit(const std::any&);
    void OnOpenSlowBall(const std::any& payload);
    void OnHideSlowButton(const std::any&);
    void OnAIStageLoadOK(const std::any&);
    void OnAIStageTurnPlayer(const std::any&) { isTurnAIHit = false; }

    // More than kHintNodeLimit finished nodes: the cushion hint stays off for good.
    bool hintDisabled = false;
};
