/*
 * Decides which title the player holds, whether the next can be taken, and carries out the claim.
 * Title rules come from JSON tables, while claimed titles are rows in the player's database, so
 * service objects keep no state and can be made wherever needed. Start must have created the
 * claims table before the other methods read it.
 */
#include "rewards/titles/TitleService.h"

#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "data/GameProcessService.h"
#include "data/PlayerPrefsDB.h"
#include "data/PlayerPrefsTables.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "rewards/titles/TitleFactory.h"
#include "script/Knapsack.h"

using Velmora::IOModule::JsonTableFileLoader;

namespace {

constexpr int kFirstTitle = 1;
// Complete uses the first and last of these as the bounds of the condition types it checks, so a
// type added outside 11 to 14 would be ignored.
constexpr int kPlayerLevel = 11;
constexpr int kStageAllCombo = 13;
constexpr int kTreasureThreeStar = 14;

}  // namespace

std::shared_ptr<JsonTableFileLoader> TitleService::TitleTable() {
    return ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_PLAYERTITLE, "root",
                                                            "playerTitle", "id");
}

std::shared_ptr<JsonTableFileLoader> TitleService::ConditionTable() {
    return ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_TITLECONDITION, "root",
                                                            "condition", "id");
}

std::shared_ptr<JsonTableFileLoader> TitleService::ConditionNameTable() {
    return ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_CONDITION, "root",
                                                            "base", "id");
}

std::shared_ptr<JsonTableFileLoader> TitleService::BonusTable() {
    return ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_TITLEBONUS, "root",
                                                            "bonus", "id");
}

void TitleService::Start() const {
    PlayerPrefsDB db;
    if (!db.Exist<TitleClaimed>()) db.CreateTable<TitleClaimed>();
}

int TitleService::PreTitleID() const {
    // The row read last counts as the held title; before any claim it is title 1.
    auto rows = PlayerPrefsDB().Table<TitleClaimed>();
    return rows && !rows->empty() ? rows->back().TitleId : kFirstTitle;
}

int TitleService::MaxTitleID() const {
    auto keys = TitleTable()->Keys();
    // Takes the last key as the highest, so the table has to be in ascending order of id.
    return keys.empty() ? kFirstTitle : ParseInt32(keys.back()).value_or(kFirstTitle);
}

int TitleService::NextTitle(int titleID) const {
    // Relies on ids without gaps: with a maximum of 10, title 9 leads to 10 and title 10 to
    // kNoTitle.
    return titleID + 1 <= MaxTitleID() ? titleID + 1 : kNoTitle;
}

int TitleService::ConditionLimit(int typeID, int arg) {
    // For these two types the requirement is a single success, so the limit is 1 whatever arg is.
    // For type 11 with arg 5 the limit is 5.
    return typeID == kStageAllCombo || typeID == kTreasureThreeStar ? 1 : arg;
}

bool TitleService::Complete(int titleID) const {
    auto conditions = ConditionTable();
    auto keys = conditions->Select("titleID", std::to_string(titleID));
    // A title with no condition rows counts as not complete, so it cannot be claimed.
    if (!keys) return false;
    GameProcessService process;
    for (const std::string& key : *keys) {
        const int typeID = conditions->GetValue<int>(key, "typeID");
        // Types outside the range are passed over and do not block the title.
        if (typeID < kPlayerLevel || typeID > kTreasureThreeStar) continue;
        const int arg = conditions->GetValue<int>(key, "arg");
        if (process.ProcessData(typeID, arg) < ConditionLimit(typeID, arg)) return false;
    }
    return true;
}

bool TitleService::Claimed(int titleID) const {
    return PlayerPrefsDB().Select<TitleClaimed>(titleID).has_value();
}

void TitleService::Claim(int titleID) const {
    // Checked again here, so a call for an unfinished title changes nothing.
    if (!Complete(titleID)) return;
    // Stored before the event below, because the record sent with it reads the held title back
    // from this table.
    PlayerPrefsDB().Insert(TitleClaimed{titleID});
    auto bonus = BonusTable();
    if (auto keys = bonus->Select("titleID", std::to_string(titleID))) {
        for (const std::string& key : *keys)
            Knapsack::Instance().AddPropToBag(GameItemType::Other, bonus->GetValue<int>(key, "bonusItem"),
                                              bonus->GetValue<int>(key, "bonusAmount"));
    }
    if (NextTitle(titleID) != kNoTitle)
        EventMgr::Tigger(GameEvent::TitleUpdate, TitleFactory::CreateCurTitleVO());
}

bool TitleService::HasCompleteTitle() const {
    for (const std::string& key : TitleTable()->Keys()) {
        auto id = ParseInt32(key);
        // A key that is not a number is skipped.
        if (id && Complete(*id) && !Claimed(*id)) return true;
    }
    return false;
}
