/*
 * Connects the prediction controller, the event view and the match state. The stage's start pocket
 * seeds the predictions; each power start then predicts, places the fixed first event if the
 * schedule has one, and unblocks the pockets. CreateBagEvent makes the record, shows it and logs
 * it, and a return to an earlier turn reads that log to place the event again. The listener may be
 * null, the prediction controller may not.
 */
#include "match/events/BagEventCtl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "match/events/BagEventFactory.h"

BagEventCtl::BagEventCtl(std::unique_ptr<BagPredictionCtl> predictionCtl, IBagEventListener* listener,
                         const IBagEventMatchState& match)
    : predictionCtl(std::move(predictionCtl)), listener(listener), match(match) {}

void BagEventCtl::OnStageLoadCompleted() {
    SetStartBagType(match.StartBagReward());
}

void BagEventCtl::SetStartBagType(int site) {
    startBagType = site;
    predictionCtl->nextSite = site;
}

void BagEventCtl::OnPowerStart() {
    // Only the prediction depends on a positive stage id; the two steps below run for every stage.
    if (match.StageID() > 0) predictionCtl->DoPrediction(match.BoutCount());
    CreateAnFixBounus();
    ClearFobiden();
}

// Acts only while the bout count is 0 and row 0's turn is 0. An item of -1 asks for a random event
// id, but the pocket still comes from the row.
void BagEventCtl::CreateAnFixBounus() {
    ConfigHelper* cfg = predictionCtl->Config();
    if (match.BoutCount() != 0 || !cfg) return;
    // The schedule read whole when the store was made, so row 0's cells are whole numbers here.
    if (cfg->GetIntValue(0, "turn") != 0) return;
    int item = cfg->GetIntValue(0, "item");
    const int site = cfg->GetIntValue(0, "site");
    if (item == -1) item = predictionCtl->GetRndEventID();
    CreateBagEvent(item, site, true);
}

std::shared_ptr<BagEvent> BagEventCtl::CreateBagEvent(int eventID, int bagSite, bool isTrigger) {
    auto record = BagEventFactory::CreateBagEvent(eventID, bagSite);
    if (!record) return nullptr;
    if (!isTrigger) record->PauseTriggers();
    if (listener) listener->CreateBagEventComponent(record);
    AddLog(eventID, bagSite, match.Round());
    return record;
}

EventBase* BagEventCtl::ExcuteAnEvent(int eventID, int bagSite, const engine::Vector3& position) {
    auto record = BagEventFactory::CreateBagEvent(eventID, bagSite);
    if (!record) return nullptr;
    record->PauseTriggers();
    return listener ? listener->ExcuteAnEvent(record, position) : nullptr;
}

void BagEventCtl::SetBagFobiden(BagType bagType) {
    if (!IsFobiden(bagType)) fobidenBagsType.push_back(bagType);
}

bool BagEventCtl::IsFobiden(BagType bagType) const {
    return std::find(fobidenBagsType.begin(), fobidenBagsType.end(), bagType) != fobidenBagsType.end();
}

int BagEventCtl::GetNextSite() const {
    auto data = predictionCtl->GetData(match.Round());
    return data ? data->bagSite : 0;
}

BagEventCtl::EventData BagEventCtl::GetLog(int round) const {
    auto it =
        std::find_if(_eventLog.begin(), _eventLog.end(), [&](const EventData& e) { return e.turn == round; });
    // The default EventData has turn -1, which ReturnPreTurn takes as "nothing logged".
    return it == _eventLog.end() ? EventData{} : *it;
}

void BagEventCtl::RemoveLog(int round) {
    std::erase_if(_eventLog, [&](const EventData& e) { return e.turn == round; });
}

void BagEventCtl::ReturnToPreTurn(int turn) {
    predictionCtl->ReturnPreTurn(turn);
    ReturnPreTurn(turn);
}

void BagEventCtl::ReturnPreTurn(int turn) {
    if (listener) listener->ClearEvents();
    const EventData logged = GetLog(turn);
    if (logged.turn == -1) {
        engine::Log::Infof("datalog没有数据 回合{}", turn);
        return;
    }
    // Removed before the event is placed again, because CreateBagEvent logs it anew under the
    // match's round; if that equals turn, a later removal would delete the new entry too.
    RemoveLog(turn);
    CreateBagEvent(logged.id, logged.site, true);
}

void BagEventCtl::OnClearStage() {
    predictionCtl->ClearPrediction();
    _eventLog.clear();
    if (listener) listener->ClearEvents();
}
