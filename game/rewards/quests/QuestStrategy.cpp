/*
 * Drives every reaction from one fixed table of notifications, so a new row is subscribed to and
 * handled without further code. HandleNotification finds the row and passes a quest type to
 * CountQuests, which stores new counts through QuestService, and a counter id to KeepMaximum,
 * which reads a number from the notification's body. One row can do both.
 */
#include "rewards/quests/QuestStrategy.h"

#include <algorithm>

#include "core/TextParse.h"
#include "core/framework/GameMessages.h"
#include "data/GameProcessService.h"
#include "engine/core/Log.h"
#include "rewards/quests/QuestFactory.h"
#include "rewards/quests/QuestService.h"

namespace {

// A notification's quest type and the game-progress counter it raises (0 for none).
struct Fact {
    // Holds the string's address, not a copy, so building the table does not depend on the string
    // having been constructed first.
    const std::string* name;
    const char* questType;
    int systemID;
};

const Fact kFacts[] = {
    {&GameMessages::LOGIN, "1", 0},
    {&GameMessages::SIGN, "2", 0},
    {&GameMessages::WATCHAD, "3", 0},
    {&GameMessages::USEITEM, "4", 0},
    {&GameMessages::NORMALSTAGEEND, "5", 0},
    {&GameMessages::NORMALSTAGEWIN, "6", GameProcessService::NormalStageWin},
    {&GameMessages::ALLCOMBO, "7", 0},
    {&GameMessages::TARGETBALLINTOBAG, "8", 0},
    {&GameMessages::LEVELUP, nullptr, GameProcessService::PlayerLevel},
    {&GameMessages::NORMALSTAGEPREFECT, nullptr, GameProcessService::NormalStagePrefect},
    {&GameMessages::GOLDBALLINTOBAG, "9", 0},
    {&GameMessages::XINGZUOSTAGESTART, "10", 0},
};

}  // namespace

QuestStrategy::QuestStrategy(std::string uid)
    : GameObserver(std::move(uid)), _quests(QuestFactory::QuestTable()) {}

std::vector<std::string> QuestStrategy::ListNotificationInterests() const {
    std::vector<std::string> interests;
    for (const Fact& fact : kFacts)
        interests.push_back(*fact.name);
    return interests;
}

void QuestStrategy::HandleNotification(const Velmora::Interfaces::INotification& notification) {
    for (const Fact& fact : kFacts) {
        if (*fact.name != notification.Name()) continue;
        if (fact.questType) CountQuests(fact.questType);
        if (fact.systemID) KeepMaximum(fact.systemID, notification);
        // Names are matched once: a second row with the same name would never be reached.
        return;
    }
}

const std::optional<std::vector<std::string>>& QuestStrategy::KeysOfType(const std::string& questType) const {
    auto it = _keysByType.find(questType);
    // A type without quests is stored as nullopt too, so it is not selected again. Map references
    // survive later insertions, so callers may keep the result.
    if (it == _keysByType.end())
        it = _keysByType.emplace(questType, _quests->Select("type", questType)).first;
    return it->second;
}

void QuestStrategy::CountQuests(const std::string& questType) const {
    const auto& keys = KeysOfType(questType);
    if (!keys) return;
    QuestService service;
    for (const std::string& key : *keys) {
        auto id = ParseInt32(key);
        if (!id) {
            engine::Log::Errorf("QuestStrategy: quest id \"{}\" is not a number", key);
            continue;
        }
        const int condition = _quests->GetValue<int>(key, "conditionAmount");
        // The count stops at the condition: with a condition of 3, a stored 2 becomes 3, and 3
        // stays 3. SetProcess runs even then, so QuestUpdate is still raised.
        service.SetProcess(*id, std::min(service.Process(*id) + 1, condition));
    }
}

void QuestStrategy::KeepMaximum(int systemID, const Velmora::Interfaces::INotification& notification) const {
    const std::string body = Velmora::Patterns::BodyText(notification.Body());
    auto value = ParseInt32(body);
    if (!value) {
        engine::Log::Errorf("QuestStrategy: the body of \"{}\" is not a number ({}); ignored",
                            notification.Name(), body);
        return;
    }
    GameProcessService process;
    // A saved 12 survives a 9 and gives way to a 13.
    if (process.Process(systemID) < *value) process.SetProcess(systemID, *value);
}
