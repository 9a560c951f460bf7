#pragma once
// The predictions of a stage's pocket-event schedule: one per row after the first, for the turn
// before the row's own (round = turn - 1). Random items are drawn once, when the schedule is read.
// Row 0, the first turn's slot, is read by the manager from the kept table.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/ConfigHelper.h"
#include "match/events/IPredictionListener.h"

class BagPredictionCtl {
  public:
    struct PredictionData {
        int round = 0;
        int eventID = 0;
        int bagSite = 0;
    };
    using RandomEventID = std::function<int()>;

    BagPredictionCtl(int startSite, IPredictionListener* listener, std::shared_ptr<ConfigHelper> cfg,
                     RandomEventID randomEventID);

    void InitPredictionData(ConfigHelper* cfg);
    std::optional<PredictionData> GetData(int turn) const;
    void DoPrediction(int turnNumber);
    void ReturnPreTurn(int turn);
    void ClearPrediction();
    int GetRndEventID() const { return randomEventID(); }

    const std::vector<PredictionData>& Predictions() const { return _predictionList; }
    ConfigHelper* Config() const { return _cfg.get(); }

    IPredictionListener* listener = nullptr;
    int nextSite = 0;

  private:
    std::vector<PredictionData> _predictionList;
    std::shared_ptr<ConfigHelper> _cfg;
    RandomEventID randomEventID;
};
