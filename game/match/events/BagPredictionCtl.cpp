#include "match/events/BagPredictionCtl.h"

#include <climits>

#include "engine/core/Log.h"

BagPredictionCtl::BagPredictionCtl(int startSite, IPredictionListener* listener,
                                   std::shared_ptr<ConfigHelper> cfg, RandomEventID randomEventID)
    : listener(listener), nextSite(startSite), _cfg(std::move(cfg)), randomEventID(std::move(randomEventID)) {
    InitPredictionData(_cfg.get());
}

void BagPredictionCtl::InitPredictionData(ConfigHelper* cfg) {
    _predictionList.clear();
    if (!cfg) return;
    // A schedule with a cell that does not read is dropped whole (its file stays as it is), so a bad
    // cell never becomes pocket 0 or event 0 and the stage plays without a schedule.
    try {
        // Row 0 (the first turn's slot) must read too; without a row array there is no schedule.
        for (const char* field : {"turn", "site", "item"}) {
            if (cfg->GetIntValue(0, field) == INT_MIN) throw ConfigCellError("it has no \"bagEvent\" rows");
        }
        const auto keys = cfg->GetKeys();
        for (size_t i = 1; i < keys.size(); ++i) {
            const int round = cfg->GetIntValue(keys[i], "turn") - 1;
            if (round < 0) continue;
            const int site = cfg->GetIntValue(keys[i], "site");
            int item = cfg->GetIntValue(keys[i], "item");
            if (item == -1) item = GetRndEventID();
            _predictionList.push_back({round, item, site});
        }
    } catch (const ConfigCellError& error) {
        engine::Log::Errorf("Pocket-event schedule does not read, the stage plays without one: {}",
                            error.what());
        _predictionList.clear();
        if (cfg == _cfg.get()) _cfg.reset();
    }
}

std::optional<BagPredictionCtl::PredictionData> BagPredictionCtl::GetData(int turn) const {
    for (const auto& data : _predictionList) {
        if (data.round == turn) return data;
    }
    return std::nullopt;
}

void BagPredictionCtl::DoPrediction(int turnNumber) {
    auto data = GetData(turnNumber);
    if (data && listener) listener->ShowPrediction(data->eventID, data->bagSite);
}

void BagPredictionCtl::ReturnPreTurn(int turn) {
    if (!listener) return;
    auto data = GetData(turn);
    if (data) {
        listener->ReturnToPreTurn(data->eventID, data->bagSite);
    } else {
        listener->ReturnToPreTurn(-1, -1);
    }
}

void BagPredictionCtl::ClearPrediction() {
    if (listener) listener->ClearPrediction();
    _predictionList.clear();
}
