#pragma once
// Finishes challenge buildings: on "BuildingKickWin", every row of "Json/Map/BuildingFinishList"
// whose "args" is the won building names a building to finish, in file order.
#include <memory>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "core/framework/IOModule.h"

class BuildingFinishStrategy : public Velmora::GameModule::GameObserver {
  public:
    explicit BuildingFinishStrategy(std::string uid);

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const Velmora::Interfaces::INotification& notification) override;

  private:
    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> _loader;
};
