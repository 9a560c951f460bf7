#pragma once
// The pocket events as the stage editor's test play runs them, over a HeadlessMatch stage: the
// manager opened, the stage loaded with the editor's table in memory and the first turn started;
// and the event objects that stand on the table now.
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigHelper.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "match/GameEventManager.h"
#include "match/events/effects/EventBase.h"
#include "support/HeadlessMatch.h"
#include "table/BagCtl.h"

namespace test {

// A schedule table as the editor holds it: {"root":{"bagEvent":[rows]}}.
inline std::shared_ptr<ConfigHelper> ScheduleTable(const std::string& rows) {
    return std::make_shared<ConfigHelper>(R"({"root":{"bagEvent":[)" + rows + "]}}", "root", "bagEvent",
                                          "turn", false);
}

// What the editor's test play calls, in its order.
inline void OpenAsTheEditor(GameEventManager& manager, std::shared_ptr<ConfigHelper> table,
                            int startSite = 0) {
    manager.Open();
    manager.ManuallStageLoad({}, std::move(table));
    manager.SetStartBagSite(startSite);
    manager.OnPowerStart(0);
}

// The effects of type T on the table (an object being destroyed has none).
template <typename T = EventBase>
std::vector<T*> EventsOnTable() {
    std::vector<T*> found;
    engine::GameObject* root = engine::GameObject::Find("Game/BagEventRoot");
    if (!root) return found;
    for (engine::Transform* child : root->transform()->children()) {
        if (auto* effect = child->GetComponent<T>()) found.push_back(effect);
    }
    return found;
}

// A stage whose split pots one ball into the top pocket and one into the right top, with a third
// ball far off; the manager is closed again when the test ends.
class PocketEventMatch : public HeadlessMatch {
  protected:
    static constexpr int kStage = 9621;

    PocketEventMatch() {
        PutStages(StageType::Normal, {MakeStage(kStage, StageType::Normal,
                                                {{0, kSplitCueSpot.x, kSplitCueSpot.z},
                                                 {1, kSplitFirst.x, kSplitFirst.z},
                                                 {2, kSplitSecond.x, kSplitSecond.z},
                                                 {3, -10, -5}})});
    }
    ~PocketEventMatch() override {
        if (GameEventManager* manager = GameEventManager::Instance()) manager->Close();
    }
    GameEventManager& Manager() { return *GameEventManager::Instance(); }
    // The stage started, the editor's test play opened on these schedule rows, half a second on.
    void StartOpen(const std::string& rows) {
        ASSERT_TRUE(StartStage(StageType::Normal, kStage));
        OpenAsTheEditor(Manager(), ScheduleTable(rows));
        RunSeconds(0.5);
    }
    void Split() {
        Game().isAimCorrecting = false;
        Shoot(kSplitAim, 70);
    }
    // From the balls' rest to the end of the shot.
    double HeldOpen() const { return *TimeOf(GameEvent::PowerEnd) - *TimeOf(GameEvent::AllBallStop); }
    engine::Vector3 DropPoint(BagType bag) const { return Game().TableCtl->GetBag(bag)->intoPos->position(); }
};

}  // namespace test
