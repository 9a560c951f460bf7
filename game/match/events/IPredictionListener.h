#pragma once
// The view of the next turn's pocket event.
class IPredictionMessageListener;

class IPredictionListener {
  public:
    virtual ~IPredictionListener() = default;
    virtual void ShowPrediction(int eventID, int site) = 0;
    virtual void ReturnToPreTurn(int eventID, int bagSite) = 0;
    virtual void ClearPrediction() = 0;
    // The controller that places a flown prediction's event; null when the stage is cleared.
    virtual void SetMessageListener(IPredictionMessageListener*) {}
};
