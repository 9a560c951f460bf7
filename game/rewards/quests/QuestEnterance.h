#pragma once
// The map's quest button. When it wakes it registers the quest strategy, starts the game-progress
// counters and the daily quests (a new calendar date clears the day's state) and counts the log-in;
// its click shows the quest window (UIMgr.questWindow). Its red mark shows while a quest or a chest
// can be claimed or a title taken.
#include <any>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"

class QuestStrategy;

class QuestEnterance : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> redPoint;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Whether something waits to be claimed: a quest, a chest or a title.
    static bool HasSomethingToClaim();
    void UpdateRedPoint();

  private:
    void OnClick();
    void OnChanged(const std::any&);

    std::shared_ptr<QuestStrategy> strategy_;
};
