#pragma once
// Finishes level nodes when stages are won: "NormalStageWin" and "RewardStageWin" carry the won
// stage (or reward-stage node) as text; every row of "Json/Map/FinishList" whose "args" is that
// text names a node to finish, in file order.
#include <string>
#include <vector>

#include "map/model/nodes/TableStrategy.h"

class NodeFinishStrategy : public TableStrategy {
  public:
    explicit NodeFinishStrategy(std::string uniqueName);

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const Velmora::Interfaces::INotification& notification) override;
};
