#pragma once
// Builds the golden-cup box model: one node per type-1 row of "Json/Map/BoxBonus", and the
// activation strategy registered with the facade (replacing one of an earlier box button).
#include <memory>
#include <string>
#include <vector>

#include "rewards/boxes/BoxModel.h"

class BoxFactory {
  public:
    static std::unique_ptr<BoxModel> CreateBoxModel();
    static std::vector<std::shared_ptr<Velmora::GameModule::StandardNode>> CreateBoxes();
    // Type 1 gives a box; any other type is logged and gives none.
    static std::shared_ptr<Velmora::GameModule::StandardNode> CreateBoxNode(const std::string& uid, int type);
};
