#pragma once
// The top bar's counters of gold, diamonds and boss tickets. Gold opens the gold top-up window,
// diamonds the watch-an-ad offer for diamonds; the tickets button only says there are not enough.
#include "economy/counters/TopBarCounter.h"

class GoldCtrl : public TopBarCounter {
  public:
    engine::Ref<engine::ui::Button> _btnGold;

  protected:
    engine::ui::Button* CounterButton() const override { return _btnGold.Get(); }
    GameEvent CounterEvent() const override { return GameEvent::PO_AddGold; }
    int64_t CurrentValue() const override;
    void OnClick() override;
};

class DiamondCtrl : public TopBarCounter {
  public:
    engine::Ref<engine::ui::Button> _btnDiamond;

  protected:
    engine::ui::Button* CounterButton() const override { return _btnDiamond.Get(); }
    GameEvent CounterEvent() const override { return GameEvent::PO_AddDiamonds; }
    int64_t CurrentValue() const override;
    void OnClick() override;
};

class TicketCtrl : public TopBarCounter {
  public:
    engine::Ref<engine::ui::Button> _btnTicket;

  protected:
    engine::ui::Button* CounterButton() const override { return _btnTicket.Get(); }
    GameEvent CounterEvent() const override { return GameEvent::PO_AddBossTicket; }
    int64_t CurrentValue() const override;
    void OnClick() override;
};
