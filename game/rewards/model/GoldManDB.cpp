/*
 * Keeps the cup count in a JSON record list and moves owed cups into it from the preferences.
 * OweGoldMen leaves a grant number and a sum there; SettleOwedGoldMen books the sum and stores the
 * number in one file write.
 */
#include "rewards/model/GoldManDB.h"

#include <algorithm>

#include "engine/storage/PlayerPrefs.h"

namespace {

const std::string kCupRecord = "1";
const std::string kGrantedRecord = "granted";

}  // namespace

void GoldManDB::Update(const GoldManPO& record) const {
    ChangeStored(record.UID, "update", [&](Records&, auto it) { it->count = record.count; });
}

int GoldManDB::GetGoldManCount() const {
    auto record = Get(kCupRecord);
    return record ? record->count : 0;
}

void GoldManDB::AddOneGoldMan() const {
    auto record = Get(kCupRecord);
    Add(GoldManPO{kCupRecord, record ? record->count + 1 : 1});
}

void GoldManDB::OweGoldMen(int count) const {
    // Zero or less uses up no grant number.
    if (count <= 0) return;
    auto granted = Get(kGrantedRecord);
    // The larger number is taken so that the new one lies above the settled one even if the
    // preferences were lost: 0 there and 4 in the file give 5.
    const int id = std::max(engine::PlayerPrefs::GetInt(OwedIdKey), granted ? granted->count : 0) + 1;
    engine::PlayerPrefs::SetInt(OwedIdKey, id);
    engine::PlayerPrefs::SetInt(OwedKey, engine::PlayerPrefs::GetInt(OwedKey) + count);
    engine::PlayerPrefs::Save();
}

void GoldManDB::SettleOwedGoldMen() const {
    const int id = engine::PlayerPrefs::GetInt(OwedIdKey);
    const int owed = engine::PlayerPrefs::GetInt(OwedKey);
    auto list = Load().value_or(std::vector<GoldManPO>{});
    auto granted = FindRecord(list, kGrantedRecord);
    // A number no higher than the stored one means the file already holds these cups, so only the
    // sum is cleared.
    if (id > (granted == list.end() ? 0 : granted->count)) {
        if (granted == list.end()) {
            list.push_back({kGrantedRecord, id});
        } else {
            granted->count = id;
        }
        auto cups = FindRecord(list, kCupRecord);
        if (cups == list.end())
            list.push_back({kCupRecord, owed});
        else
            cups->count += owed;
        // Until the cups are on disk the preferences keep what is owed.
        if (!Save(list)) return;
    }
    if (owed != 0) {
        engine::PlayerPrefs::SetInt(OwedKey, 0);
        engine::PlayerPrefs::Save();
    }
}
