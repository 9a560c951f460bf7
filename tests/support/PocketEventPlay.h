#pragma once
// The pocket events as the stage editor's test play runs them, over a HeadlessMatch stage: the
// manager opened, the stage loaded with the editor's table in memory and the first turn started;
// and the event objects that stand on the table now.
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigHelper.h"
#include "engine/core/GameObject.h"
#include "match/GameEventManager.h"
#include "match/events/effects/EventBase.h"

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

}  // namespace test
