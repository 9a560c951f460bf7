#pragma once
// The one-throw dice window of the city selection: the player throws once, and the result dialog
// waits for the map's scene change, then goes. Nothing in the game opens it yet.
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/dice/DiceAnimatorCtl.h"
#include "ui/GameWindowBase.h"
#include "ui/WindowBase.h"

class IDW_ResultGameStart : public WindowBase {
  public:
    static inline const char* kCrossing = "StageCross1";

    engine::Ref<engine::ui::Button> btnClose;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBtn_Close();

  private:
    void OnSelectCityOver(const std::any&);
};

class StartDiceWindow : public GameWindowBase {
  public:
    static constexpr float kThrowTime = 2.6f;

    static StartDiceWindow* OpenNew();

    engine::Ref<IDW_ResultGameStart> resultModal;
    engine::Ref<engine::ui::Button> begin_btn;
    engine::Ref<engine::GameObject> window;
    engine::Ref<DiceAnimatorCtl> diceAnimatorCtl;
    engine::Ref<engine::ui::Text> click_text;
    engine::Ref<engine::ui::Text> desc_text;
    engine::Ref<engine::Transform> gameTransform;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBtn_Start();
    engine::Routine Handler(int total);

  private:
    void OnGetSelectCity(const std::any&);
    void DestroyDice();
};
