#pragma once
// The item dice gamble of the lobby: stake an amount of gold, diamonds, energy or telescopes, bet
// small, big or a triple on three dice; small or big pays twice the stake, a triple twenty times;
// a lost stake is gone. Results and record rows as in the guess-dice gamble; the throws are random
// but for one scripted small throw after GuideGetGamblingNum.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/dice/DiceAnimatorCtl.h"
#include "rewards/dice/DiceRecordSlot.h"
#include "rewards/dice/ItemDiceFrames.h"
#include "ui/GameWindowBase.h"

class ItemDiceWindow : public GameWindowBase {
  public:
    static constexpr float kShowDelay = 2.0f;
    static constexpr float kThrowTime = 2.6f;
    static constexpr float kResultTime = 1.0f;
    static constexpr int kTutorialTotal = 7;

    static ItemDiceWindow* OpenNew(std::function<void(bool)> onCloseEvent);

    engine::Ref<IDW_OperateFrame> operateFrame;
    engine::Ref<IDW_SelectItemFrame> selectItemFrame;
    engine::Ref<IDW_SelectCountModal> selectCountModal;
    engine::Ref<IDW_ResultModal> resultModal;
    engine::Ref<engine::GameObject> recordFrame;
    engine::Ref<DiceAnimatorCtl> diceAnimatorCtl;
    engine::Ref<engine::ui::Button> btn_start;
    engine::Ref<engine::ui::Button> btn_close;
    bool isWin = false;
    std::function<void(bool)> onCloseEvent;
    engine::Ref<engine::GameObject> recordSlotPrefab;
    engine::Ref<engine::Transform> recordSlotContainer;
    std::vector<engine::Ref<DiceRecordSlot>> recordSlotList;
    engine::Ref<engine::ui::Text> small_text;
    engine::Ref<engine::ui::Text> anyTriple_text;
    engine::Ref<engine::ui::Text> big_text;
    engine::Ref<engine::ui::Text> title_text;
    engine::Ref<engine::ui::Text> start_text;
    // The next throw is the scripted tutorial throw.
    bool flag = false;
    engine::Ref<engine::Transform> gameTransform;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void Open(std::function<void(bool)> onCloseEvent);
    void OnBtn_Start();
    void OnBtn_Close();
    void OnCall();
    void UpdateRecord();
    void ShowWindow();
    engine::Routine Handler(int total);
    // Opens a fresh window with the same callback and goes away.
    void Again();

  private:
    void OnGuideGetGamblingNum(const std::any&) { flag = true; }
    bool called_ = false;
};
