#pragma once
// The "fight" entry (ClickFighting, raised by the management scene's fight panel and the tutorial):
// starts the level of the player's progress, a three-star level through its pre-stage window, a
// reward level at once and without spending energy. An all-combo clear marks the level it started
// (the progress has moved on to the next level when the result arrives).
#include <any>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "match/config/GameResult.h"
#include "ui/PopupWindow.h"

class Fighting : public engine::Behaviour {
  public:
    engine::Ref<PopupWindow> _popupWindow;

    void OnEnable() override;
    void OnDisable() override;

    void Event_ClickFighting(const std::any&);
    void OnStageStart();
    void OnResult(const std::shared_ptr<GameResult>& o);
    void OnResults(const std::shared_ptr<GameResult>&) {}

  private:
    // The level started: the report has raised the progress past it by the time the result comes.
    int level_ = 0;
};
