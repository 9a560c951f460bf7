#pragma once
// A pocket-event prediction view that writes down what it is asked to show.
#include <string>
#include <vector>

#include "match/events/IPredictionListener.h"

namespace test {

struct RecordingPredictions : IPredictionListener {
    std::vector<std::string> calls;
    void ShowPrediction(int id, int site) override {
        calls.push_back("Show " + std::to_string(id) + " " + std::to_string(site));
    }
    void ReturnToPreTurn(int id, int site) override {
        calls.push_back("Return " + std::to_string(id) + " " + std::to_string(site));
    }
    void ClearPrediction() override { calls.push_back("ClearPrediction"); }
};

}  // namespace test
