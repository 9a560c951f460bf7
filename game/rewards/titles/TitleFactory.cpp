/*
 * Turns the title tables and the player's saved progress into a TitleVO, and makes condition rows
 * from a template. CreateCurTitleVO asks TitleService for the held and next title, then collects
 * the next one's conditions and bonuses as parallel lists, where one index means one row.
 */
#include "rewards/titles/TitleFactory.h"

#include "data/GameProcessService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "rewards/titles/TitleConditionCtrl.h"
#include "rewards/titles/TitleService.h"

TitleVO TitleFactory::CreateCurTitleVO() {
    TitleService service;
    auto titles = TitleService::TitleTable();
    const int held = service.PreTitleID();
    const int target = service.NextTitle(held);
    TitleVO vo;
    vo.PreTitleName =
        titles->GetValue<std::optional<std::string>>(std::to_string(held), "title").value_or("");
    // With no next title, the name stays empty and the lists unset, which is how the page
    // recognises the highest title.
    if (target == TitleService::kNoTitle) return vo;
    vo.CurTitleName =
        titles->GetValue<std::optional<std::string>>(std::to_string(target), "title").value_or("");
    std::vector<int> process;
    std::vector<int> limit;
    // Fills both local lists as well, so it has to run before they are moved into the record.
    vo.ConditionNames = GetConditions(target, process, limit);
    vo.ConditionProcess = std::move(process);
    vo.ConditionLimit = std::move(limit);
    vo.Complete = service.Complete(target);
    auto bonus = TitleService::BonusTable();
    std::vector<int> items;
    std::vector<int> amounts;
    // When no bonus rows match, the record gets empty lists, not unset ones.
    if (auto keys = bonus->Select("titleID", std::to_string(target))) {
        for (const std::string& key : *keys) {
            items.push_back(bonus->GetValue<int>(key, "bonusItem"));
            amounts.push_back(bonus->GetValue<int>(key, "bonusAmount"));
        }
    }
    vo.BonusList = std::move(items);
    vo.BonusAmount = std::move(amounts);
    return vo;
}

std::vector<std::string> TitleFactory::GetConditions(int titleID, std::vector<int>& conditionProcess,
                                                     std::vector<int>& conditionLimit) {
    auto conditions = TitleService::ConditionTable();
    auto names = TitleService::ConditionNameTable();
    std::vector<std::string> keys;
    // Cleared before the early return too, so the caller's lists match the returned names in
    // length.
    conditionProcess.clear();
    conditionLimit.clear();
    auto rows = conditions->Select("titleID", std::to_string(titleID));
    if (!rows) return keys;
    GameProcessService process;
    for (const std::string& row : *rows) {
        const int typeID = conditions->GetValue<int>(row, "typeID");
        const int arg = conditions->GetValue<int>(row, "arg");
        // A type without a name still adds an empty entry, keeping the three lists in step.
        keys.push_back(
            names->GetValue<std::optional<std::string>>(std::to_string(typeID), "name").value_or(""));
        conditionLimit.push_back(TitleService::ConditionLimit(typeID, arg));
        conditionProcess.push_back(process.ProcessData(typeID, arg));
    }
    return keys;
}

TitleConditionCtrl* TitleFactory::CreateTitleConditon(const std::string& name, int process, int limit,
                                                      engine::Transform* root) {
    auto prefab = engine::Resources::Load<engine::GameObject>(kConditionSlot);
    if (!prefab) {
        engine::Log::Errorf("TitleFactory: there is no template {}", kConditionSlot);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(prefab.get(), root);
    // The copy is switched on explicitly, in case the template is kept inactive.
    go->SetActive(true);
    auto* row = go->GetComponent<TitleConditionCtrl>();
    // Null is also returned when the template lacks the row component, though the copy then stays
    // under root.
    if (row) row->Show(name, process, limit);
    return row;
}
