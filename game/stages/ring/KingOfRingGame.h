#pragma once
// The match logic of King of Ring stages: a hit is a shot that pots an object ball and leaves the
// cue ball in the ring; after every other shot end the ring jumps to a random place. The game ends
// at the third hit, with the last life or with the last object ball; the hits are its stars.
#include <any>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "match/GameLogic.h"
#include "ui/PopupWindow.h"

class RingCtl;

// Every stage of the ring types (King of Ring and the hard stages): five lives, the ring mode's info
// window the first time, no judgement of the shot's end by the controller; in the stage editor's
// test play this alone.
class RingStageLogic : public GameLogic {
  public:
    int Lives() const override { return 5; }
    void OnLoad() override;
    void Evaluate(bool) override {}

  protected:
    bool GivesFreeBall() const override;
    void OnLastLifeLost() override {}
};

class KingOfRingGame : public RingStageLogic {
  public:
    static constexpr int kMaxHits = 3;
    static constexpr float kStopDelay = 2.0f;

    float xMin = -12.4f;
    float xMax = 12.4f;
    float zMin = -5.0f;
    float zMax = 5.0f;
    int hitCounter = 0;
    engine::Ref<RingCtl> _template;
    engine::Ref<RingCtl> _curRing;
    // The ring's place for every finished shot that did not end the game, oldest first.
    std::vector<engine::Vector3> _positionList;
    engine::Ref<PopupWindow> _popupWindow;

    void Awake() override;
    void OnDestroy() override;

    // The reporter of the caller's reporter type, and the info window.
    void OnLoad() override;
    void OnTableBuilt() override;
    void OnAllBallStop() override;
    void OnPowerEnd() override;
    void OnClear() override;
    bool IsGameOver() override;
    void ResetGame() override;
    void Exit() override;
    void Next() override;

    int GetGameResult() const { return hitCounter; }

  private:
    void OnTargetBallIntoBag(const std::any&);
    void OnRegretBall(const std::any&);
    // A fresh copy of the template at that world position, replacing the current ring.
    void PlaceRing(const engine::Vector3& position);
    void ClosePopup();
    void Leave();

    // The stage had no ring obstacle: it ends at the first shot end without hits.
    bool noRing = false;
};
