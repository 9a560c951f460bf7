#pragma once
// The golden-cup boxes: a container of BoxPO nodes built from "Json/Map/BoxBonus" at every start
// (all inactive), activated by BoxActiveStrategy; "BoxData.json" keeps which boxes are active and
// which claimed, and decides what the button shows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "map/model/nodes/NodesModel.h"
#include "map/popups/BoxItemBonus.h"
#include "rewards/boxes/BoxDB.h"

class BoxModel : public Velmora::GameModule::StandardContainer {
  public:
    BoxModel(std::vector<std::shared_ptr<Velmora::GameModule::StandardNode>> nodes,
             std::shared_ptr<Velmora::GameModule::IStrategy> activeStrategy)
        : StandardContainer(std::move(nodes), std::move(activeStrategy), nullptr) {}

    BoxDB db;
    std::vector<INodesListener*> _listeners;

    // The first stored record that is active and not finished.
    std::optional<BoxPO> GetValidBox() const;
    std::string GetCurValidBoxUID() const;
    // The last stored record (from the end) that is active and finished.
    std::optional<BoxPO> GetLastBox() const;
    // One after the last claimed box, "1" before any.
    std::string GetNextBoxUID() const;
    // The stages in the player's cup list.
    int GetCurGoldCount() const;
    // "args" of that box, 0 for a box the table lacks.
    int GetNeedGoldCount(const std::string& uid) const;
    // Grants the valid box's item and finishes it; none when no box is valid.
    std::optional<BoxItemBonus> Claim();
    void AddListener(INodesListener* listener) { _listeners.push_back(listener); }

  protected:
    void OnActiveChanged(Velmora::GameModule::StandardNode& node) override;
    void OnFinishedChanged(Velmora::GameModule::StandardNode& node) override;
};
