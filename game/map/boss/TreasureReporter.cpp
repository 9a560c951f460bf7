/*
 * Ends a treasure match: it works out the chests newly earned, stores the better star count,
 * announces a win and shows the report popup. The number of stars comes in as a std::any, and the
 * match's node is found through the node ID of GameCtl. The first DoReport wraps a GameLogic into
 * two actions, leave and play again, and passes them to the second, which does the work. Chests
 * are read from the table before the node is updated, since they depend on its old stars.
 */
#include "map/boss/TreasureReporter.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/TextParse.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "core/framework/IOModule.h"
#include "data/UserDataMgr.h"
#include "data/config/GameConfigPath.h"
#include "data/config/GameDefine.h"
#include "engine/core/Log.h"
#include "map/MapAds.h"
#include "map/MapTools.h"
#include "map/model/GameDataModel.h"
#include "map/model/nodes/NodesModel.h"
#include "map/model/nodes/TreasureNode.h"
#include "map/popups/MapUIMgr.h"
#include "match/GameCtl.h"
#include "match/GameLogic.h"

namespace {

constexpr int kMaxGrade = 3;
// Indexed by grade minus one: one star is copper, three stars are gold.
const char* const kGradeColumns[kMaxGrade] = {"copper", "silver", "gold"};

int StarsOf(const std::any& arg) {
    // Another type of argument, or an empty one, counts as 0 stars and so as a lost match.
    if (const auto* stars = std::any_cast<int>(&arg)) return *stars;
    return 0;
}

NodesModel* Nodes() {
    GameDataModel* model = GameDataModel::Instance();
    return model ? model->_nodesModel.get() : nullptr;
}

// "icon,itemID,amount,itemID,amount..."; a piece that is no number ends the pairs (logged).
std::optional<TreasureVO> ParseChest(const std::string& cell, int row, const char* column) {
    const auto parts = SplitText(cell, ',');
    if (cell.empty() || parts.empty()) return std::nullopt;
    TreasureVO chest;
    chest.icon = std::string(parts[0]);
    // Part 0 is the icon, so pairs start at 1. For "box,7,5,8" the pair (7, 5) is taken; at i = 3
    // there is no part 4, and the lone 8 is dropped without a message.
    for (size_t i = 1; i + 1 < parts.size(); i += 2) {
        const auto id = ParseInt32(parts[i]);
        const auto amount = ParseInt32(parts[i + 1]);
        if (!id || !amount) {
            engine::Log::Errorf("Treasure {} {}: \"{}\" is not icon and item pairs", row, column, cell);
            break;
        }
        chest.items.emplace_back(*id, *amount);
    }
    return chest;
}

}  // namespace

std::vector<TreasureVO> TreasureReporter::RewardList(const TreasureNode& node, int stars) {
    std::vector<TreasureVO> chests;
    // Starts above the stars already held, so a chest is given once. With CurStar 1 and 3 stars
    // the grades are 2 and 3, silver and gold; with CurStar 3 it starts at 4 and the list is
    // empty.
    const int from = node.CurStar + 1;
    const int to = std::min(stars, kMaxGrade);
    if (from > to) return chests;
    auto table = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_TREASURES, "root",
                                                                  "treasures", "id");
    const std::string key = std::to_string(node.TreasureID());
    for (int grade = from; grade <= to; ++grade) {
        const char* column = kGradeColumns[grade - 1];
        const auto cell = table->GetValue<std::optional<std::string>>(key, column);
        if (!cell) {
            engine::Log::Errorf("Treasure {}: no {} chest", key, column);
            // One missing column does not stop the others: the remaining grades are still read.
            continue;
        }
        if (auto chest = ParseChest(*cell, node.TreasureID(), column)) chests.push_back(std::move(*chest));
    }
    return chests;
}

void TreasureReporter::DoReport(GameLogic* gameLogic, const std::any& arg) {
    // The popup holds these actions until the player chooses, and the match may be gone by then;
    // each action tests the Ref first.
    engine::Ref<GameLogic> logic(gameLogic);
    DoReport({[logic] {
                  if (logic) logic->Exit();
              },
              [logic] {
                  if (logic) logic->ResetGame();
              }},
             arg);
}

void TreasureReporter::DoReport(const std::vector<std::function<void()>>& actions, const std::any& arg) {
    const int stars = StarsOf(arg);
    TreasureReportInfo info;
    info.star = stars;
    GameCtl* game = GameCtl::Instance();
    const std::string nodeID = game ? game->_nodeID : "";
    NodesModel* nodes = Nodes();
    auto node = nodes ? nodes->FindNode<TreasureNode>(nodeID) : nullptr;
    // One star is enough for a complete match.
    if (game && game->GameResult) game->GameResult->Complete = stars != 0;
    if (stars != 0) {
        if (node) {
            // Must come before CurStar is raised, or RewardList would find nothing new.
            info.treasures = RewardList(*node, stars);
            if (stars > node->CurStar) {
                node->CurStar = std::max(node->CurStar, stars);
                // Saved at once: a restart must not hand out the same chests again.
                nodes->Save();
            }
        } else {
            engine::Log::Errorf("TreasureReporter: the match's node \"{}\" is no treasure node", nodeID);
        }
        // Sent for a win even if the node is no treasure node; in that case there are just no
        // chests.
        if (auto facade = Velmora::GameModule::GameManager::GetInstance())
            facade->SendNotification(GameMessages::NORMALSTAGEWIN, nodeID);
    }

    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups) {
        engine::Log::Error("TreasureReporter: no popup spawner");
        return;
    }
    // The actions are told apart by position. A missing one becomes empty and is skipped, and the
    // popup still closes.
    std::function<void()> leave = actions.size() > 0 ? actions[0] : nullptr;
    std::function<void()> again = actions.size() > 1 ? actions[1] : nullptr;
    // The callbacks must close the popup that the call below has yet to return. They share this
    // holder, which is filled by the assignment, before a player can press a button.
    auto popup = std::make_shared<engine::Ref<PopupWindow>>();
    *popup = popups->PopupWindowGlobal(GameDefine::PopupTreaserReport, info,
                                       {[popup, leave] {
                                            if (leave) leave();
                                            if (*popup) (*popup)->CloseWindow();
                                        },
                                        [popup, again] {
                                            // With no energy left the offer opens and the report
                                            // stays, so the player can try again afterwards.
                                            // Otherwise one is taken, the match restarts and the
                                            // popup closes.
                                            if (MapTools::Energy() <= 0) {
                                                MapAds::OpenEnergyOffer();
                                                return;
                                            }
                                            UserDataMgr::AddPhy(-1);
                                            if (again) again();
                                            if (*popup) (*popup)->CloseWindow();
                                        }});
}
