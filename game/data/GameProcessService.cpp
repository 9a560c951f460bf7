/*
 * Stores progress counters in a preference table and computes live condition values through
 * callbacks installed by the progression side. Stored counters are read and written by id through
 * a short-lived PlayerPrefsDB, while ProcessData never touches that table. The callbacks sit in
 * one static slot shared by all instances and are emptied by a reset registered with
 * SingletonBaseRegistry.
 */
#include "data/GameProcessService.h"

#include <charconv>

#include "core/SingletonBase.h"
#include "data/PlayerPrefsDB.h"
#include "data/PlayerPrefsTables.h"
#include "data/StoreDetail.h"
#include "engine/core/Log.h"

namespace {

struct Slot {
    GameProcessService::LiveValues values;
    bool registered = false;
};

Slot& Current() {
    static Slot slot;
    return slot;
}

}  // namespace

// True only when all four callbacks are set; ProcessData needs just the one for its id.
bool GameProcessService::HasLiveValues() {
    const LiveValues& values = Current().values;
    return values.PlayerLevel && values.CurLevel && values.StageNodeIsAllCombo && values.TreasureNodeStar;
}

void GameProcessService::SetLiveValues(LiveValues values) {
    Slot& slot = Current();
    if (!slot.registered) {
        slot.registered = true;
        // The reset replaces the whole slot, clearing the registered flag too, so the next
        // SetLiveValues registers again. Until then, repeated calls only swap the callbacks.
        SingletonBaseRegistry::Register([] { Current() = Slot{}; });
    }
    slot.values = std::move(values);
}

void GameProcessService::Start() const {
    PlayerPrefsDB db;
    if (!db.Exist<GameProcess>()) db.CreateTable<GameProcess>();
}

int GameProcessService::Process(int systemID) const {
    auto row = PlayerPrefsDB().Select<GameProcess>(systemID);
    // A missing row and a stored 0 look the same to the caller.
    return row ? row->Process : 0;
}

void GameProcessService::SetProcess(int systemID, int process) const {
    PlayerPrefsDB().Insert(GameProcess{systemID, process});
}

void GameProcessService::AddProcess(int systemID, int addValue) const {
    // Reads, adds, then replaces the row: with no row yet, adding 5 stores 5.
    SetProcess(systemID, store_detail::SaturatingAdd(Process(systemID), addValue));
}

int GameProcessService::ProcessData(int systemID, int arg) const {
    const LiveValues& live = Current().values;
    auto missing = [systemID](const char* what) {
        engine::Log::Errorf("GameProcessService.ProcessData({}): {}", systemID, what);
        return 0;
    };
    switch (systemID) {
        case PlayerLevel:
            return live.PlayerLevel ? live.PlayerLevel() : missing("the player model is not available");
        case NormalStageWin: {
            if (!live.CurLevel) return missing("the node model is not available");
            std::string text = live.CurLevel();
            int level = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
            // The whole text must be a number that fits an int: "12" gives 12, while "12a" or an
            // overflowing value is logged and gives 0.
            if (text.empty() || error != std::errc() || end != text.data() + text.size())
                return missing("the node model's current level is not a number");
            return level;
        }
        case NormalStagePrefect: {
            if (!live.StageNodeIsAllCombo) return missing("the node model is not available");
            auto allCombo = live.StageNodeIsAllCombo(std::to_string(arg));
            // An unknown node is logged, whereas a known node without the mark gives 0 silently.
            if (!allCombo) return missing("no stage node has that id");
            return *allCombo ? 1 : 0;
        }
        case TreasureNodeThreeStar: {
            if (!live.TreasureNodeStar) return missing("the node model is not available");
            auto star = live.TreasureNodeStar(std::to_string(arg));
            if (!star) return missing("no treasure node has that id");
            // Only exactly 3 counts, so 2 or 4 stars give 0.
            return *star == 3 ? 1 : 0;
        }
        default:
            // Not logged, and distinct from the 0 that a failed lookup returns.
            return -1;
    }
}
