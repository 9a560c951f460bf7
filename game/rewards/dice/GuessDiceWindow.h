#pragma once
// The guess-dice gamble: bet small (3 to 10), big (11 to 18) or a triple on three dice. Two won
// throws in one window win the gamble; a loss ends it. Opened by a challenge building (its win
// sends the building's "BuildingKickWin") and by the three-star report's guess button, whose reward
// list is the stake: every won throw grants it once more (a triple bet first multiplies it by 4),
// and closing after a lost throw empties it. Until the tutorial step Challenge is recorded, the
// throws follow a script whose first throw matches the bet.
#include <functional>
#include <optional>
#include <vector>

#include "core/WholeDefine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "rewards/dice/DiceAnimatorCtl.h"
#include "rewards/dice/DiceRules.h"
#include "rewards/dice/GuessDiceFrames.h"
#include "stages/report/NormalStarReportWindow.h"
#include "ui/GameWindowBase.h"

class GuessDiceWindow : public GameWindowBase {
  public:
    static constexpr float kThrowTime = 2.6f;
    static constexpr float kShowTime = 1.0f;
    static constexpr float kFrameDelay = 3.0f;
    static constexpr int kDiamondItem = 200;
    static constexpr int kLeopardRate = 4;

    // The window that is up, or null.
    static GuessDiceWindow* Instance() { return instance_.Get(); }
    // A new window for the building, unless one is up (then nothing opens: null). The stake is the
    // report's reward list when a report is given, else empty.
    static GuessDiceWindow* OpenNew(int buildingID, std::function<void(bool)> onEvent,
                                    NormalStarReportWindow* report = nullptr);

    int BuildingID = 0;
    std::function<void(bool)> onEvent;
    bool isWin = false;
    bool _isWin = false;
    ::StakeType StakeType = ::StakeType::None;
    std::vector<WholeDefine::KeyValue> list;
    std::vector<int> NewList;
    ::StakeType NewType = ::StakeType::None;

    engine::Ref<engine::GameObject> go_record;
    engine::Ref<engine::GameObject> go_operateFrame;
    engine::Ref<GDW_CountFrame> countFrame;
    engine::Ref<GDW_WinFrame> winFrame;
    engine::Ref<GDW_FailFrame> failFrame;
    engine::Ref<GDW_Result> resultFrame;
    engine::Ref<GDW_DiceWinFrame> diceWinFrame;
    engine::Ref<GDW_DiceFailWindow> diceFailWindow;
    engine::Ref<engine::ui::ToggleGroup> toggleGroup;
    std::vector<engine::Ref<engine::ui::Toggle>> toggles;
    engine::Ref<engine::ui::Button> btnBegin;
    engine::Ref<engine::ui::Button> btnClose;
    // Opens the rules.
    engine::Ref<engine::ui::Button> btnRules;
    engine::Ref<GDW_IntroduceModal> introduceModal;
    engine::Ref<engine::Transform> diceParent;
    engine::Ref<DiceAnimatorCtl> diceAnimatorCtl;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open(int buildingID, std::function<void(bool)> onEvent);
    void OnToggle_Min(bool isOn);
    void OnToggle_Max(bool isOn);
    void OnToggle_Leopard(bool isOn);
    void OnBtn_Begin();
    void Btn_Close();
    void Continue();
    void ShowWinFrame();
    void ShowFailFrame();
    engine::Routine Handler(int totalPoint);

    // The total of the next throw: random once the tutorial step Challenge is recorded, else the
    // script by the chances left (none outside 0 to 3).
    std::optional<int> NextTotal() const;

  private:
    void OnToggle(::StakeType type, bool isOn);
    void MakeDice();
    void DestroyDice();
    void Report();
    engine::Ref<NormalStarReportWindow> report_;
    bool reported_ = false;
    static inline engine::Ref<GuessDiceWindow> instance_;
};
