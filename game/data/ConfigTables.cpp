/*
 * Fixes the order in which the configuration tables and then the saved player state are
 * initialised. Each entry pairs a name with a callable; InitAll walks the list and runs them one
 * after another on the calling thread.
 */
#include "data/ConfigTables.h"

#include "ai/config/LocalData_AI.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Activity.h"
#include "data/config/LocalData_Ball.h"
#include "data/config/LocalData_Cue.h"
#include "data/config/LocalData_CueInfo.h"
#include "data/config/LocalData_Item.h"
#include "data/config/LocalData_Ranking.h"
#include "data/config/LocalData_Table.h"
#include "data/config/LocalData_User.h"
#include "hud/config/LocalData_Video.h"
#include "map/config/LocalData_Map.h"
#include "map/config/LocalData_Node.h"
#include "map/config/LocalData_WorldMap.h"
#include "stages/config/LocalData_Boss.h"
#include "stages/config/LocalData_Constellation.h"
#include "stages/config/LocalData_NormalStar.h"
#include "stages/config/LocalData_Stage.h"

namespace {

// T::Instance() is called inside the lambda, so building the list initialises no table; that
// happens when the entry runs. The name is a view, so it must refer to text that lives as long as
// the list, as the literals below do.
template <typename T>
ConfigTables::Entry TableEntry(std::string_view name) {
    return {name, [] { T::Instance().Init(); }, {}};
}

}  // namespace

const std::vector<ConfigTables::Entry>& ConfigTables::Order() {
    // Position alone decides when an entry runs. An entry that reads another must be placed after
    // it and should name it in needs.
    static const std::vector<Entry> order = {
        TableEntry<LocalData_Stage>("LocalData_Stage"),
        TableEntry<LocalData_Video>("LocalData_Video"),
        TableEntry<LocalData_Cue>("LocalData_Cue"),
        TableEntry<LocalData_Ball>("LocalData_Ball"),
        TableEntry<LocalData_Map>("LocalData_Map"),
        TableEntry<LocalData_User>("LocalData_User"),
        TableEntry<LocalData_Item>("LocalData_Item"),
        TableEntry<LocalData_Table>("LocalData_Table"),
        TableEntry<LocalData_WorldMap>("LocalData_WorldMap"),
        TableEntry<LocalData_Activity>("LocalData_Activity"),
        TableEntry<LocalData_Boss>("LocalData_Boss"),
        TableEntry<LocalData_Ranking>("LocalData_Ranking"),
        TableEntry<LocalData_Constellation>("LocalData_Constellation"),
        TableEntry<LocalData_CueInfo>("LocalData_CueInfo"),
        TableEntry<LocalData_AI>("LocalData_AI"),
        TableEntry<LocalData_NormalStar>("LocalData_NormalStar"),
        TableEntry<LocalData_Node>("LocalData_Node"),
        // The store finds the player's country in the map table and places a new player at the end of
        // the production ranking.
        {"UserDataMgr", [] { UserDataMgr::Load(); }, {"LocalData_Map", "LocalData_Ranking"}},
    };
    return order;
}

// The needs lists are not consulted here, and an exception from one entry leaves the later ones
// uninitialised.
void ConfigTables::InitAll() {
    for (const Entry& entry : Order())
        entry.init();
}
