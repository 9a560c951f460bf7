#pragma once
// The mediator "QuestStrategy": turns the progression facts into daily-quest counts (each fact adds
// one to every quest of its type, up to the quest's condition) and keeps the best player level, the
// highest stage won and the highest stage cleared in one shot as game-progress counters. The quest
// table is opened once, when the strategy is made.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "core/framework/IOModule.h"

class QuestStrategy : public Velmora::GameModule::GameObserver {
  public:
    static inline const std::string kName = "QuestStrategy";

    explicit QuestStrategy(std::string uid = kName);

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const Velmora::Interfaces::INotification& notification) override;

  private:
    void CountQuests(const std::string& questType) const;
    void KeepMaximum(int systemID, const Velmora::Interfaces::INotification& notification) const;

    // The keys of the quests of a type, in table order; nullopt for a type no quest has.
    const std::optional<std::vector<std::string>>& KeysOfType(const std::string& questType) const;

    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> _quests;
    // Selected from _quests, which does not change once read: looked up once per type.
    mutable std::map<std::string, std::optional<std::vector<std::string>>, std::less<>> _keysByType;
};
