/*
 * Keeps a queue of timed offers in a preference and pays them out from a table row. Services are
 * short-lived and share nothing but that preference, so each change is saved before its event is
 * raised: a listener that makes its own service then loads the new queue. Offers enter at the
 * back, while the countdown, expiry and claims work on the front.
 */
#include "rewards/online/OnlineBonusExtraService.h"

#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "core/framework/IOModule.h"
#include "data/UserDataTools.h"
#include "data/config/GameConfigPath.h"
#include "data/config/GameItemConfig.h"
#include "engine/storage/PlayerPrefs.h"
#include "script/Knapsack.h"

namespace {

const std::string kRow = "1";

std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> OpenTable() {
    return ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_ONLINEBONUSEXTRA, "root",
                                                            "OnlineBonusExtra", "id");
}

}  // namespace

std::vector<WholeDefine::KeyValue> OnlineBonusExtraFactory::GetRewards() {
    auto table = OpenTable();
    const std::string items = table->GetValue<std::optional<std::string>>(kRow, "itemType").value_or("");
    const std::string amounts = table->GetValue<std::optional<std::string>>(kRow, "itemAmount").value_or("");
    std::vector<WholeDefine::KeyValue> pairs;
    if (items.empty()) return pairs;
    auto ids = SplitText(items, ',');
    auto counts = SplitText(amounts, ',');
    // Pairs stop at the shorter list: "5,7,9" with "10,2" gives 5 -> 10 and 7 -> 2, and the 9 is
    // dropped. A part that is no number becomes 0.
    for (size_t i = 0; i < ids.size() && i < counts.size(); ++i)
        pairs.emplace_back(ParseInt32(ids[i]).value_or(0), ParseInt32(counts[i]).value_or(0));
    return pairs;
}

float OnlineBonusExtraFactory::GetTime() {
    auto text = OpenTable()->GetValue<std::optional<std::string>>(kRow, "time").value_or("0");
    // Text that does not start with a number gives 0, and such an offer goes at its first
    // countdown once it is the head.
    return std::strtof(text.c_str(), nullptr);
}

OnlineBonusExtra OnlineBonusExtraFactory::CreateOnlineBonusExtra() {
    return {GetTime(), GetRewards()};
}

OnlineBonusExtraService::OnlineBonusExtraService() {
    queue_ = Load().value_or(std::vector<OnlineBonusExtra>{});
}

std::optional<std::vector<OnlineBonusExtra>> OnlineBonusExtraService::Load() const {
    return UserDataTools::Instance().LoadDataFromPlayerPrefs<std::vector<OnlineBonusExtra>>(kPrefKey);
}

void OnlineBonusExtraService::Save() const {
    UserDataTools::Instance().SaveData2PlayerPrefs(queue_, kPrefKey);
    engine::PlayerPrefs::Save();
}

std::optional<OnlineBonusExtra> OnlineBonusExtraService::GetCurrentRewards() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.front();
}

void OnlineBonusExtraService::AddBonus() {
    OnlineBonusExtra offer = OnlineBonusExtraFactory::CreateOnlineBonusExtra();
    queue_.push_back(offer);
    Save();
    EventMgr::Tigger(GameEvent::OnlineBonusExtraAdded, offer);
}

std::optional<OnlineBonusExtra> OnlineBonusExtraService::RemoveCurrentBonus() {
    if (queue_.empty()) return std::nullopt;
    // Copied before the erase, because the event and the caller still need the offer afterwards.
    OnlineBonusExtra head = queue_.front();
    queue_.erase(queue_.begin());
    Save();
    EventMgr::Tigger(GameEvent::OnlineBonusExtraExpired, head);
    return head;
}

void OnlineBonusExtraService::UpdateCurrentTime(float deltaTime) {
    if (queue_.empty()) return;
    queue_.front()._duration -= deltaTime;
    // Time beyond the end is not carried over: 1.5 left minus 2 removes the head, and the next
    // offer starts with its full duration.
    if (queue_.front()._duration <= 0) RemoveCurrentBonus();
    Save();
}

bool OnlineBonusExtraService::ClaimCurrentBonus() {
    // The grant comes from the table as it stands now, not from the amounts saved with the offer.
    // Removal comes before the items are added, so the expired event is raised first and the
    // claimed event last.
    const std::vector<WholeDefine::KeyValue> rewards = OnlineBonusExtraFactory::GetRewards();
    std::optional<OnlineBonusExtra> removed = RemoveCurrentBonus();
    for (const WholeDefine::KeyValue& pair : rewards)
        Knapsack::Instance().AddPropToBag(GameItemType::Other, pair.Key, pair.Value);
    if (removed) Save();
    EventMgr::Tigger(GameEvent::OnlineBonusExtraClaimed, removed ? removed->_rewards : rewards);
    return !rewards.empty();
}
