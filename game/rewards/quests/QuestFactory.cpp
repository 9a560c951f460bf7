/*
 * Joins the fixed table rows with the day's saved state into records, and builds the slots and
 * chests that show them. A record is a snapshot: after a change QuestService has a new one made
 * here and sends it over the bus. The two classes call each other, the service reading its tables
 * from here and the records taking progress, completion and claims from the service.
 */
#include "rewards/quests/QuestFactory.h"

#include "core/TextParse.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "rewards/quests/QuestCtrl.h"
#include "rewards/quests/QuestPointBonusCtrl.h"
#include "rewards/quests/QuestService.h"

using Velmora::IOModule::JsonTableFileLoader;

namespace {

// Activates the copy before returning its component, so the component's OnEnable can run ahead of
// the caller's Initialize. The result is null without the template, and callers test for that.
template <typename T>
T* Instantiate(const char* path, engine::Transform* content) {
    auto prefab = engine::Resources::Load<engine::GameObject>(path);
    if (!prefab) {
        engine::Log::Errorf("QuestFactory: there is no template {}", path);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(prefab.get(), content);
    go->SetActive(true);
    return go->GetComponent<T>();
}

}  // namespace

std::shared_ptr<JsonTableFileLoader> QuestFactory::QuestTable() {
    return ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_QUESTS, "root", "quests",
                                                            "id");
}

std::shared_ptr<JsonTableFileLoader> QuestFactory::PointBonusTable() {
    return ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_QUESTBONUS, "root",
                                                            "questPointBonus", "id");
}

QuestVO QuestFactory::CreateQuestVO(int questID) {
    auto table = QuestTable();
    const std::string key = std::to_string(questID);
    // Name and description are read as optionals, so a cell without a value becomes an empty text.
    return CreateQuestVO(questID, table->GetValue<int>(key, "type"),
                         table->GetValue<std::optional<std::string>>(key, "name").value_or(""),
                         table->GetValue<std::optional<std::string>>(key, "desc").value_or(""),
                         table->GetValue<int>(key, "conditionAmount"),
                         table->GetValue<int>(key, "questPoint"), table->GetValue<int>(key, "bonusItem"),
                         table->GetValue<int>(key, "BonusAmount"));
}

// The fixed fields come from the arguments, while Process, Complete and Claimed are read from the
// store at this moment. A caller that has just changed the state must therefore write it before
// asking for the record.
QuestVO QuestFactory::CreateQuestVO(int questID, int questType, const std::string& questName,
                                    const std::string& questDesc, int condition, int questPoint,
                                    int bonusItem, int bonusAmount) {
    QuestService service;
    QuestVO vo;
    vo.QuestID = questID;
    vo.QuestType = questType;
    vo.QuestName = questName;
    vo.QuestDesc = questDesc;
    vo.Condition = condition;
    vo.QuestPoint = questPoint;
    vo.BonusID = bonusItem;
    vo.BonusAmount = bonusAmount;
    vo.Process = service.Process(questID);
    vo.Complete = service.Complete(questID, condition);
    vo.Claimed = service.Claimed(questID);
    return vo;
}

QuestPointVO QuestFactory::CreateQuestPointVO() {
    return {QuestService().GetCurAllPoint()};
}

QuestPointBonusVO QuestFactory::CreatePointBonusVO(int pointBonusID) {
    auto table = PointBonusTable();
    const std::string key = std::to_string(pointBonusID);
    QuestService service;
    QuestPointBonusVO vo;
    vo.PointBonusID = pointBonusID;
    vo.QuestPoint = table->GetValue<int>(key, "questPoint");
    vo.BonusItems = table->GetValue<std::optional<std::string>>(key, "BonusItem").value_or("");
    vo.BonusAmounts = table->GetValue<std::optional<std::string>>(key, "BonusAmount").value_or("");
    // The points come from claimed quests, so finishing a quest is not enough to open a chest; its
    // reward must be taken first. Reaching the threshold exactly counts: 40 points open a 40-point
    // chest.
    vo.Complete = service.GetCurAllPoint() >= vo.QuestPoint;
    vo.Claimed = service.PointBonusClaimed(pointBonusID);
    return vo;
}

std::vector<QuestCtrl*> QuestFactory::CreateQuestComponents(engine::Transform* content) {
    std::vector<QuestVO> quests;
    for (const std::string& key : QuestTable()->Keys()) {
        // A key that is not a whole number is skipped, and the rest of the table is still listed.
        if (auto id = ParseInt32(key)) quests.push_back(CreateQuestVO(*id));
    }
    // Each pass walks all quests, which keeps table order inside a group: A in progress, B claimed
    // and C claimable come out as C, A, B. The tests do not overlap as long as a claimed quest is
    // also complete. The unary plus turns each lambda into a plain function pointer, since the
    // list needs a single element type.
    const auto passes = {
        +[](const QuestVO& vo) { return vo.Complete && !vo.Claimed; },
        +[](const QuestVO& vo) { return !vo.Complete; },
        +[](const QuestVO& vo) { return vo.Claimed; },
    };
    std::vector<QuestCtrl*> slots;
    for (auto pass : passes) {
        for (const QuestVO& vo : quests) {
            if (!pass(vo)) continue;
            // Without the template no slot is added, so the returned list can be shorter than the
            // table.
            if (QuestCtrl* slot = CreateQuestComponent(content)) {
                slot->Initialize(vo);
                slots.push_back(slot);
            }
        }
    }
    return slots;
}

QuestCtrl* QuestFactory::CreateQuestComponent(engine::Transform* content) {
    return Instantiate<QuestCtrl>(kQuestSlot, content);
}

std::vector<QuestPointBonusCtrl*> QuestFactory::CreatePointBonus(engine::Transform* content) {
    std::vector<QuestPointBonusCtrl*> chests;
    for (const std::string& key : PointBonusTable()->Keys()) {
        auto id = ParseInt32(key);
        if (!id) continue;
        if (auto* chest = Instantiate<QuestPointBonusCtrl>(kPointBonusSlot, content)) {
            // Each record sums the day's points anew, so every chest of the loop reads the claimed
            // quests again.
            chest->Initialize(CreatePointBonusVO(*id));
            chests.push_back(chest);
        }
    }
    return chests;
}
