/*
 * Decides from the stored records which box can be claimed and which comes next, and writes
 * activations and claims back to the store. The nodes start inactive at each run, so the queries
 * go to the records rather than to the nodes.
 */
#include "rewards/boxes/BoxModel.h"

#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "rewards/boxes/BoxBonusTable.h"
#include "script/Knapsack.h"

std::optional<BoxPO> BoxModel::GetValidBox() const {
    auto list = db.GetAll();
    if (!list) return std::nullopt;
    // Stored order decides: with boxes 3 and 4 both waiting, the one stored first is claimed
    // first.
    for (const BoxPO& box : *list)
        if (box.Active && !box.Finished) return box;
    return std::nullopt;
}

std::string BoxModel::GetCurValidBoxUID() const {
    auto box = GetValidBox();
    return box ? box->UID : std::string();
}

std::optional<BoxPO> BoxModel::GetLastBox() const {
    auto list = db.GetAll();
    if (!list) return std::nullopt;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (it->Active && it->Finished) return *it;
    return std::nullopt;
}

std::string BoxModel::GetNextBoxUID() const {
    auto last = GetLastBox();
    if (!last) return "1";
    // Box UIDs are taken as consecutive numbers: last claimed "4" gives "5".
    return std::to_string(std::atoi(last->UID.c_str()) + 1);
}

int BoxModel::GetCurGoldCount() const {
    const auto& player = UserDataMgr::PlayerData();
    return player ? static_cast<int>(player->CupSet.size()) : 0;
}

int BoxModel::GetNeedGoldCount(const std::string& uid) const {
    return BoxBonusTable::Open()->GetValue<int>(uid, "args");
}

std::optional<BoxItemBonus> BoxModel::Claim() {
    auto valid = GetValidBox();
    if (!valid) return std::nullopt;
    auto table = BoxBonusTable::Open();
    const int item = table->GetValue<int>(valid->UID, "item");
    const int amount = table->GetValue<int>(valid->UID, "itemAmount");
    Knapsack::Instance().AddPropToBag(GameItemType::Other, item, amount);
    // Finishing comes after the lookup and the grant; once finished, the box no longer counts as
    // valid and the next tap moves on.
    Finish(valid->UID);
    return BoxItemBonus{item, amount};
}

void BoxModel::OnActiveChanged(Velmora::GameModule::StandardNode& node) {
    auto record = db.Get(node.GetUID());
    // No record yet means a new one holding just this flag; an existing one keeps its other flag.
    if (!record) {
        BoxPO added(node.GetUID());
        added.Active = true;
        db.Add(added);
        return;
    }
    record->Active = true;
    db.Add(*record);
    for (INodesListener* listener : _listeners)
        listener->OnNodeActived(node);
}

void BoxModel::OnFinishedChanged(Velmora::GameModule::StandardNode& node) {
    auto record = db.Get(node.GetUID());
    if (!record) {
        BoxPO added(node.GetUID());
        added.Finished = true;
        db.Add(added);
        return;
    }
    record->Finished = true;
    db.Add(*record);
    for (INodesListener* listener : _listeners)
        listener->OnNodeFinished(node);
}
