#pragma once
// Activates challenge buildings: on "NodeFinished", every row of "Json/Map/BuildingUnlockList" whose
// "args" is the finished node names a building to activate, in file order.
#include <memory>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "core/framework/IOModule.h"

class BuildingUnlockStrategy : public Velmora::GameModule::GameObserver {
  public:
    explicit BuildingUnlockStrategy(std::string uniqueName);

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const Velmora::Interfaces::INotification& notification) override;

  private:
    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> _loader;
};
