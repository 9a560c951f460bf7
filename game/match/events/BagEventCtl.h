#pragma once
// The pocket events of one stage: places the first turn's event and the predicted ones through the
// event view, keeps the blocked pockets and the log of events placed per turn, and on a regret puts
// back the first event logged for the turn played again.
#include <memory>
#include <vector>

#include "match/events/BagPredictionCtl.h"
#include "match/events/IBagEventListener.h"
#include "match/events/IBagEventMatchState.h"
#include "match/events/IPredictionMessageListener.h"
#include "stages/config/BagType.h"

class BagEventCtl : public IPredictionMessageListener {
  public:
    struct EventData {
        int id = -1;
        int site = -1;
        int turn = -1;
        bool operator==(const EventData&) const = default;
    };

    BagEventCtl(std::unique_ptr<BagPredictionCtl> predictionCtl, IBagEventListener* listener,
                const IBagEventMatchState& match);

    void OnStageLoadCompleted();
    void OnPowerStart();
    void CreateAnFixBounus();
    // Null when the catalogue refuses the pocket; nothing is then placed or logged.
    std::shared_ptr<BagEvent> CreateBagEvent(int eventID, int bagSite, bool isTrigger) override;
    // Makes a record with its triggers paused and has the event view play it at once at the point;
    // not logged. Null when nothing could be made.
    EventBase* ExcuteAnEvent(int eventID, int bagSite, const engine::Vector3& position);

    void SetBagFobiden(BagType bagType);
    bool IsFobiden(BagType bagType) const;
    bool IsForbidenBag(BagType bagType) const { return IsFobiden(bagType); }
    void ClearFobiden() { fobidenBagsType.clear(); }
    const std::vector<BagType>& FobidenBagsType() const { return fobidenBagsType; }

    int GetNextSite() const;
    void AddLog(int id, int site, int round) { _eventLog.push_back({id, site, round}); }
    EventData GetLog(int round) const;
    void RemoveLog(int round);
    const std::vector<EventData>& EventLog() const { return _eventLog; }

    void ReturnToPreTurn(int turn);
    void ReturnPreTurn(int turn);
    void OnClearStage();

    int StartBagType() const { return startBagType; }
    void SetStartBagType(int site);
    BagPredictionCtl& Predictions() { return *predictionCtl; }

  private:
    std::vector<BagType> fobidenBagsType;
    std::unique_ptr<BagPredictionCtl> predictionCtl;
    IBagEventListener* listener = nullptr;
    const IBagEventMatchState& match;
    std::vector<EventData> _eventLog;
    int startBagType = 0;
};
