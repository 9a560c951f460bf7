#pragma once
// The game-progress counters that quests and titles test: a stored best value per counter id in the
// typed preference table "GameProcess", and the live values of the title conditions computed from
// the progression models. Stateless: callers make one per use.
#include <functional>
#include <optional>
#include <string>

class GameProcessService {
  public:
    // Counter ids.
    static constexpr int PlayerLevel = 11;
    static constexpr int NormalStageWin = 12;
    static constexpr int NormalStagePrefect = 13;
    static constexpr int TreasureNodeThreeStar = 14;  // live values only

    // Creates the table when the preferences store has no key for it.
    void Start() const;
    // The stored value; 0 when there is no row.
    int Process(int systemID) const;
    // Replaces the row of that id (it moves to the end of the table) or appends it.
    void SetProcess(int systemID, int process) const;
    void AddProcess(int systemID, int addValue) const;

    // The live value of a title condition: 11 the player's level; 12 the node map's current level;
    // 13 1 when the stage node arg is marked all-combo, else 0; 14 1 when the treasure node arg has
    // exactly 3 stars, else 0; -1 for any other id. A value the progression models cannot give
    // (models missing, unknown node, a level that is not a number) is logged and reads 0.
    int ProcessData(int systemID, int arg) const;

    // What ProcessData reads of the progression models; the map's data model installs it. A node
    // lookup gives nullopt for an id that names no node of that kind.
    struct LiveValues {
        std::function<int()> PlayerLevel;
        std::function<std::string()> CurLevel;
        std::function<std::optional<bool>(const std::string& nodeID)> StageNodeIsAllCombo;
        std::function<std::optional<int>(const std::string& nodeID)> TreasureNodeStar;
    };
    static void SetLiveValues(LiveValues values);
    static bool HasLiveValues();
};
