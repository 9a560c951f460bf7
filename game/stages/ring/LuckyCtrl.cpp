/*
 * Shows the map launcher, opens the start popup, starts the special match and moves the stage
 * sequence on when the result comes back. Control runs from OpenPopup to OnLuckyStart, directly or
 * by way of WatchAD, and on to GameCtl::StartGame, whose callback ends in OnResult. The stage
 * number and the time of the last free start share one row of the user data file, which the static
 * getters read afresh, while prizes go through LuckyBonusDB. A draw must run CreateRandomBonus
 * before CreateBounusAmount, because the amounts reuse the positions left in the tempIndex fields.
 */
#include "stages/ring/LuckyCtrl.h"

#include <optional>
#include <vector>

#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "core/framework/IOModule.h"
#include "data/UserDataDB.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "match/GameCtl.h"
#include "services/AdsMgr.h"
#include "stages/StageModeHooks.h"
#include "stages/ring/LuckyBonusDB.h"
#include "stages/ring/RingModeTools.h"

namespace {

constexpr float kShowTime = 0.5f;

UserDataPO SequenceRow() {
    UserDataDB db(LuckyCtrl::kUserDataFile);
    if (auto row = db.Get(LuckyCtrl::kSequenceRow)) return *row;
    UserDataPO row;
    row.UID = LuckyCtrl::kSequenceRow;
    row.curSpecialStageID = 1;
    // A date this far back is more than 8 hours ago, so a new player begins at stage 1 with the
    // free start open.
    row.LastSpecialStageTime = engine::DateTime(2000, 1, 1);
    db.Add(row);
    return row;
}

// The parts of a prize row's column, split at commas.
std::vector<std::string> Column(const std::string& row, const std::string& column) {
    auto table =
        ResourceFileReaderFactory::CreateJsonTableReader(LuckyCtrl::kPrizeTable, "root", "bonus", "id");
    std::optional<std::string> text;
    try {
        // A failed read is logged and leaves text unset, so the caller gets an empty list just as
        // for an empty cell.
        text = table->GetValue<std::optional<std::string>>(row, column);
    } catch (const std::exception& e) {
        engine::Log::Errorf("Lucky prize row {}: {}", row, e.what());
    }
    std::vector<std::string> parts;
    if (!text || text->empty()) return parts;
    for (std::string_view part : SplitText(*text, ','))
        parts.emplace_back(part);
    return parts;
}

// Gives 0 both for a position outside the list and for text that is no number; only the second
// case is logged.
int Part(const std::vector<std::string>& parts, int at, const std::string& what) {
    if (at < 0 || static_cast<size_t>(at) >= parts.size()) return 0;
    auto value = ParseInt32(parts[at]);
    if (!value) engine::Log::Errorf("Lucky prize table: {} \"{}\" is no number", what, parts[at]);
    return value.value_or(0);
}

}  // namespace

void LuckyCtrl::Awake() {
    // The launcher starts hidden and waits for the event below; SetActive shows it again.
    gameObject()->SetActive(false);
    if (_btnLucky) _btnLucky->onClick.AddListener(this, &LuckyCtrl::OpenPopup);
    // The launcher appears once the player comes back to the map from a boss stage.
    EventMgr::Add(GameEvent::StageBossReturnMap, this, &LuckyCtrl::OnBossReturnMap);
}

void LuckyCtrl::OnEnable() {
    UpdateRedPoint();
}

void LuckyCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::StageBossReturnMap, this, &LuckyCtrl::OnBossReturnMap);
}

int LuckyCtrl::GetNextStageID() {
    return SequenceRow().curSpecialStageID;
}

engine::DateTime LuckyCtrl::GetLastFreeTime() {
    // Unlike SequenceRow this does not create a missing row; it answers with the same early date,
    // which leaves the free start open.
    if (auto row = UserDataDB(kUserDataFile).Get(kSequenceRow)) return row->LastSpecialStageTime;
    return engine::DateTime(2000, 1, 1);
}

bool LuckyCtrl::IsFree() {
    // After a free start at 06:00 the span is 7.5 hours at 13:30, not yet free, and reaches 8 at
    // 14:00, when it is.
    return (engine::Clock::Now() - GetLastFreeTime()).TotalHours() >= kFreeHours;
}

std::array<int, 3> LuckyCtrl::CreateRandomBonus() {
    std::array<int, 3> items{};
    int* picks[3] = {&tempIndex1, &tempIndex2, &tempIndex3};
    for (int zone = 0; zone < 3; ++zone) {
        // Zones 0, 1 and 2 read rows "1", "2" and "3". With the items "5,7,9" a pick of 1 gives
        // item 7, and CreateBounusAmount then takes entry 1 of the same row's amounts.
        const auto parts = Column(std::to_string(zone + 1), "items");
        *picks[zone] = parts.empty() ? 0 : engine::Random::Range(0, static_cast<int>(parts.size()));
        items[zone] = Part(parts, *picks[zone], "item");
    }
    return items;
}

std::array<int, 3> LuckyCtrl::CreateBounusAmount() {
    std::array<int, 3> amounts{};
    const int picks[3] = {tempIndex1, tempIndex2, tempIndex3};
    for (int zone = 0; zone < 3; ++zone)
        amounts[zone] = Part(Column(std::to_string(zone + 1), "itemsAmount"), picks[zone], "amount");
    return amounts;
}

std::array<int, 3> LuckyCtrl::Prizes(const std::string& stageID, bool items) {
    LuckyBonusDB db;
    auto record = db.Get(stageID);
    // The first request for a stage draws ids and amounts together and stores them in one record.
    // GetBonusID and GetBonusCount both read that record, so an id and its amount stay paired
    // across calls.
    if (!record) {
        LuckyBonusPO drawn;
        drawn.SpecialStageID = stageID;
        const auto ids = CreateRandomBonus();
        const auto amounts = CreateBounusAmount();
        drawn.BonusItems.assign(ids.begin(), ids.end());
        drawn.BounusAmount.assign(amounts.begin(), amounts.end());
        db.Add(drawn);
        record = drawn;
    }
    const std::vector<int>& values = items ? record->BonusItems : record->BounusAmount;
    // A stored list shorter than three leaves the remaining zones at 0, and entries past the third
    // are ignored.
    std::array<int, 3> out{};
    for (size_t i = 0; i < out.size() && i < values.size(); ++i)
        out[i] = values[i];
    return out;
}

std::array<int, 3> LuckyCtrl::GetBonusID(const std::string& stageID) {
    return Prizes(stageID, true);
}

std::array<int, 3> LuckyCtrl::GetBonusCount(const std::string& stageID) {
    return Prizes(stageID, false);
}

LuckyParamters LuckyCtrl::CreateParamters() {
    return CreateParamters(GetNextStageID());
}

LuckyParamters LuckyCtrl::CreateParamters(int stageID) {
    LuckyParamters paramters;
    paramters.stageID = stageID;
    paramters.bonusID = GetBonusID(std::to_string(stageID));
    paramters.bonusCount = GetBonusCount(std::to_string(stageID));
    paramters.isFree = IsFree();
    paramters.lastFreeTime = GetLastFreeTime();
    return paramters;
}

void LuckyCtrl::SaveDate() {
    UserDataPO row = SequenceRow();
    // A start after an ad within the 8 hours keeps the old time, so watching ads does not push
    // back the next free start.
    if (IsFree()) row.LastSpecialStageTime = engine::Clock::Now();
    UserDataDB(kUserDataFile).UpdateSpecialStageTime(row);
}

void LuckyCtrl::UpdateRedPoint() {
    if (_redPoint) _redPoint->gameObject()->SetActive(IsFree());
}

void LuckyCtrl::SetActive() {
    if (gameObject()->activeSelf()) return;
    // The scale begins at zero for the tween to grow it to full size. An active launcher has
    // returned above, so the animation is not replayed.
    transform()->SetLocalScale(engine::Vector3::zero);
    engine::TweenScale(transform(), engine::Vector3::one, kShowTime)->SetEase(engine::Ease::OutBack);
    gameObject()->SetActive(true);
}

void LuckyCtrl::OnBossReturnMap(const std::any&) {
    // One return is enough to show the launcher, so it stops listening here; OnDestroy covers the
    // case in which none came.
    EventMgr::Remove(GameEvent::StageBossReturnMap, this, &LuckyCtrl::OnBossReturnMap);
    SetActive();
}

void LuckyCtrl::OpenPopup() {
    const auto& open = StageModeHooks::Instance().PopupWindow;
    if (!open) {
        engine::Log::Error("LuckyCtrl: no popup container for the start popup");
        return;
    }
    engine::Ref<LuckyCtrl> self(this);
    // The callbacks go by position and match the buttons of PWLucky: 0 starts, 1 closes, 2 watches
    // the ad.
    _popupWindow = open(kPopup, CreateParamters(),
                        {[self] {
                             if (self) self->OnLuckyStart();
                         },
                         [self] {
                             if (self) self->ClosePopup();
                         },
                         [self] {
                             if (self) self->WatchAD();
                         }});
}

void LuckyCtrl::ClosePopup() {
    if (_popupWindow) _popupWindow->CloseWindow();
    _popupWindow = nullptr;
}

void LuckyCtrl::WatchAD() {
    engine::Ref<LuckyCtrl> self(this);
    AdsMgr::Instance()->Show(AdsType::AddLuckyRing, [self] {
        if (self) self->OnLuckyStart();
    });
}

void LuckyCtrl::OnLuckyStart() {
    ClosePopup();
    RingModeTools::ShowMapAndScene(false);
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    engine::Ref<LuckyCtrl> self(this);
    game->StartGame(
        StageType::Special, GetNextStageID(), nullptr,
        [self](const std::shared_ptr<GameResult>& result) {
            if (self) self->OnResult(result);
        },
        CreateParamters(), 0, "");
    // This has to come after the start record is built above: once the time is stamped IsFree
    // turns false, and the record would no longer show a free start as free.
    SaveDate();
}

void LuckyCtrl::OnResult(const std::shared_ptr<GameResult>& result) {
    RingModeTools::ShowMapAndScene(true);
    // A null result or one of another type gives null here and ends like a win outside the centre:
    // the stage number stays, and with it the prizes stored for that stage.
    auto* special = dynamic_cast<SpecialGameResult*>(result.get());
    if (!special || !special->IsCenter) return;
    UserDataPO row = SequenceRow();
    ++row.curSpecialStageID;
    UserDataDB(kUserDataFile).UpdateSpecialStageTime(row);
}
