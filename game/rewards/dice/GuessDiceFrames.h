#pragma once
// The frames of the guess-dice window: the chances left with a dot per throw, the result panel of a
// throw, the win and loss frames that offer to go on or to end, the final win and loss panels and
// the record of the last throws.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/dice/DiceFace.h"
#include "rewards/dice/DiceRecordSlot.h"
#include "rewards/dice/DiceRules.h"
#include "ui/FrameBase.h"
#include "ui/WindowBase.h"

class GuessDiceWindow;

class GDW_CountFrame : public FrameBase {
  public:
    int surplusCount = 0;
    // One outcome per throw of this window: true = won.
    std::vector<bool> resultList;
    // One dot per throw shown: green for a win, red for a loss.
    std::vector<engine::Ref<engine::ui::Image>> toggleList;
    engine::Ref<engine::ui::Text> text_surplusCount;

    void Awake() override;
    void OnEnable() override { Redraw(); }
    void AddResult(bool won);
    int GetCorrectCount() const;
    void Redraw();
};

class GDW_ResultBase : public FrameBase {
  public:
    std::vector<engine::Ref<DiceFace>> imgList;
    engine::Ref<engine::ui::Text> imgDesc;

    void Show(const std::vector<int>& faces, StakeType result);
    using FrameBase::Show;
};

class GDW_WinFrame : public GDW_ResultBase {
  public:
    engine::Ref<GDW_CountFrame> countFrame;
    engine::Ref<GuessDiceWindow> guessDiceWindow;
    engine::Ref<engine::ui::Button> go_Continue;
    engine::Ref<engine::ui::Button> go_Close;

    void Awake() override;
    void OnEnable() override;
};

class GDW_FailFrame : public GDW_ResultBase {
  public:
    engine::Ref<GuessDiceWindow> guessDiceWindow;
    engine::Ref<GDW_CountFrame> countFrame;
    engine::Ref<engine::ui::Button> go_countinue;
    engine::Ref<engine::ui::Button> go_close;

    void Awake() override;
    void OnEnable() override;
};

// The result of the throw, shown at once: only the object of that result.
class GDW_Result : public FrameBase {
  public:
    engine::Ref<GuessDiceWindow> guessDiceWindow;
    std::vector<engine::Ref<engine::GameObject>> descSpriteList;
    engine::Ref<engine::ui::Button> btnClose;

    void Awake() override;
    void Show(StakeType result);
    using FrameBase::Show;
};

// The final panels: won (isWin true) or lost (false). Their button closes the window as its own close
// button does, so the report hears the outcome and shows again.
class GDW_DiceWinFrame : public FrameBase {
  public:
    engine::Ref<GuessDiceWindow> guessDiceWindow;
    engine::Ref<engine::ui::Button> btnClose;
    void Awake() override;
    void OnEnable() override;
};

class GDW_DiceFailWindow : public FrameBase {
  public:
    engine::Ref<GuessDiceWindow> guessDiceWindow;
    engine::Ref<engine::ui::Button> btnClose;
    void Awake() override;
    void OnEnable() override;
};

// The rules of the gamble; its button closes it.
class GDW_IntroduceModal : public WindowBase {
  public:
    engine::Ref<engine::ui::Button> btnClose;
    void Awake() override;
    void OnBtn_Close();
};

class GDW_RecordFrame : public FrameBase {
  public:
    engine::Ref<engine::GameObject> slotPrefab;
    engine::Ref<engine::Transform> container;
    std::vector<engine::Ref<DiceRecordSlot>> slotList;

    void OnEnable() override { Rebuild(); }
    // One slot per saved throw (the given list), oldest first, numbered from 1.
    void Rebuild(const std::vector<std::vector<int>>& records);
    void Rebuild();
};
