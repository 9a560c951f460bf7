#pragma once
// Builds the quest records from the quest tables ("Json/Quests/Quests", "Json/Quests/QuestPointBonus")
// and the day's saved state, and the quest window's slots and chests from their templates.
#include <memory>
#include <string>
#include <vector>

#include "core/framework/IOModule.h"
#include "rewards/quests/QuestVO.h"

namespace engine {
class Transform;
}
class QuestCtrl;
class QuestPointBonusCtrl;

class QuestFactory {
  public:
    static constexpr const char* kQuestSlot = "GameWindow/TaskCenterSlot";
    static constexpr const char* kPointBonusSlot = "GameWindow/ActivityAwardSlot";

    // The tables, opened anew (never null; a missing table is logged and reads empty).
    static std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> QuestTable();
    static std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> PointBonusTable();

    static QuestVO CreateQuestVO(int questID);
    static QuestVO CreateQuestVO(int questID, int questType, const std::string& questName,
                                 const std::string& questDesc, int condition, int questPoint, int bonusItem,
                                 int bonusAmount);
    static QuestPointVO CreateQuestPointVO();
    static QuestPointBonusVO CreatePointBonusVO(int pointBonusID);

    // One slot per quest under content: the complete unclaimed ones first, then those in progress,
    // then the claimed ones, each group in table order.
    static std::vector<QuestCtrl*> CreateQuestComponents(engine::Transform* content);
    // A slot from its template under content; null (logged) without the template.
    static QuestCtrl* CreateQuestComponent(engine::Transform* content);
    // One chest per chest row, in table order.
    static std::vector<QuestPointBonusCtrl*> CreatePointBonus(engine::Transform* content);
};
