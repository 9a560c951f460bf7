#pragma once
// Activates golden-cup boxes on "GetGoldMan" (body: the cup count): every box of type 1 whose "args"
// the count has reached and that "BoxData.json" does not hold yet, in table order, so a milestone
// passed without its exact count is still reached and a claimed box never opens again.
#include <memory>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "core/framework/IOModule.h"

class BoxActiveStrategy : public Velmora::GameModule::GameObserver {
  public:
    static constexpr const char* kName = "BoxActiveStrategy";

    explicit BoxActiveStrategy(std::string name = kName);

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const Velmora::Interfaces::INotification& notification) override;

    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> _loader;
};
