#pragma once
// Activates level nodes from "Json/Map/LevelActiveList": rows of "unlockType" "1" name the node to
// activate when the node in "args" is finished ("NodeFinished"), rows of "2" the node to activate
// when the building in "args" is won ("BuildingKickWin").
#include <memory>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "core/framework/IOModule.h"

class NodeActiveStrategy : public Velmora::GameModule::GameObserver {
  public:
    explicit NodeActiveStrategy(std::string uniqueName);

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const Velmora::Interfaces::INotification& notification) override;

  private:
    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> _loader;
};
