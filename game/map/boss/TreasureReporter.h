#pragma once
// The end of a stage started from a map treasure node: the grade reached (copper, silver, gold for
// 1 to 3 stars), the chests of the grades newly reached, the node's best grade kept and saved with
// the node model, and the report popup with leave and play again (for one energy).
#include <any>
#include <functional>
#include <vector>

#include "match/GameReporter.h"
#include "stages/config/TreasureReport.h"

class TreasureNode;

class TreasureReporter : public GameReporter {
  public:
    void DoReport(GameLogic* gameLogic, const std::any& arg) override;
    void DoReport(const std::vector<std::function<void()>>& actions, const std::any& arg) override;

    // The chests of grades node.CurStar + 1 .. stars, from the node's row of the treasure table.
    static std::vector<TreasureVO> RewardList(const TreasureNode& node, int stars);
};
