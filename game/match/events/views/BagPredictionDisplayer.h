#pragma once
// The prediction view: shows in the HUD the event announced for the next shot with a line to its
// pocket; at the next turn start it flies it to the middle and on to its pocket, where the
// controller places the live event (1.3 s after the turn start). It hears the turn starts from its
// waking, before the manager, so the prediction shown during a turn is flown before the next one
// is shown.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "match/events/IPredictionListener.h"

class IPredictionMessageListener;

// On every prediction object: its flight tweens (those of every prediction) end with it.
class PredictionObject : public engine::Behaviour {
  protected:
    void OnDestroy() override;
};

class BagPredictionDisplayer : public engine::Behaviour, public IPredictionListener {
  public:
    static constexpr float kFlightTime = 1.3f;

    engine::Ref<engine::Transform> prodictionRoot;
    bool delayShow = false;
    bool IsFirstStart = false;
    int tempSite = -1;

    void ShowPrediction(int eventID, int site) override { CreateNewPrediction(eventID, site); }
    void ReturnToPreTurn(int eventID, int bagSite) override;
    void ClearPrediction() override;
    void SetMessageListener(IPredictionMessageListener* value) override { listener = value; }

    void CreateNewPrediction(int eventID, int bagSite);
    int CurrentSite() const { return _curBagSite; }
    int CurrentEventID() const { return _curEventID; }
    engine::GameObject* Showed() const { return showedPredictionTrans.Get(); }
    engine::GameObject* Flown() const { return prePredictionTrans.Get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnStart(const std::any& payload);
    void MovePrePredictionToCenter();
    void MovePrePredictionToTableSite();
    void OnMoveComplete();
    void CreateLine();
    // The point of the UI plane over a pocket's drop point, at that screen point's depth.
    engine::Vector3 OverPocket(int site, bool atDepthZero) const;

    int _curBagSite = -1;
    int _curEventID = -1;
    int _preSite = -1;
    int _preEventID = -1;
    engine::Ref<engine::GameObject> showedPredictionTrans;
    engine::Ref<engine::GameObject> prePredictionTrans;
    IPredictionMessageListener* listener = nullptr;
};
