/*
 * Reads parse the file afresh and narrow the list to its front record, so a missing file and an
 * empty list both count as no record. Writers load the list, change their copy and hand it whole
 * to Save, which keeps the records behind the first.
 */
#include "services/ADExchangeDAL.h"

#include <string>

#include "data/io/SaveHelper.h"

namespace {
using List = std::vector<ADExchangeData>;
const std::string kFile(ADExchangeDAL::FileName);
}  // namespace

std::optional<List> ADExchangeDAL::GetADExchangeData() const {
    SaveHelper<List> helper;
    if (!helper.isExist(kFile)) return std::nullopt;
    return helper.LoadFromJsonFile2(kFile);
}

std::optional<ADExchangeData> ADExchangeDAL::GetADExchangeData(const engine::DateTime&) const {
    auto list = GetADExchangeData();
    if (!list || list->empty()) return std::nullopt;
    return list->front();
}

int32_t ADExchangeDAL::GetChance() const {
    auto first = GetADExchangeData(engine::DateTime());
    return first ? first->chance : 0;
}

// The new record goes to the back, so readers see it only if the list was empty; with records
// already there, the front one still counts.
void ADExchangeDAL::AddADExchangeData(const engine::DateTime& lastTime, int32_t chance) const {
    List list = GetADExchangeData().value_or(List{});
    ADExchangeData record;
    record.lastTime = lastTime;
    record.chance = chance;
    list.push_back(record);
    Save(list);
}

void ADExchangeDAL::UpdateADExchangeData(const engine::DateTime& time, int32_t chance) const {
    auto list = GetADExchangeData();
    if (!list || list->empty()) return;
    list->front().lastTime = time;
    list->front().chance = chance;
    Save(*list);
}

// Leaves lastTime alone, so using up a chance does not move the day of the last reset.
void ADExchangeDAL::UpdateADExchangeData(int32_t chance) const {
    auto list = GetADExchangeData();
    if (!list || list->empty()) return;
    list->front().chance = chance;
    Save(*list);
}

void ADExchangeDAL::Save(const List& list) const {
    SaveHelper<List>().SaveToJsonFile2(list, kFile);
}
