#pragma once
// Finishes challenge buildings: on "BuildingKickWin", every row of "Json/Map/BuildingFinishList"
// whose "args" is the won building names a building to finish, in file order.
#include <string>
#include <vector>

#include "map/model/nodes/TableStrategy.h"

class BuildingFinishStrategy : public TableStrategy {
  public:
    explicit BuildingFinishStrategy(std::string uid);

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const Velmora::Interfaces::INotification& notification) override;
};
