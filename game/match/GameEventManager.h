#pragma once
// The pocket events of the match, on the match controller's object. Closed from the controller's
// start until somebody opens it (the stage editor's pocket-event test play); while open, each stage
// load reads the stage's schedule and makes the stage's BagEventCtl, which the turn starts, regrets
// and the stage clear drive. The pockets ask IsForbidenBag in every stage: false while nothing is open.
#include <any>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "match/events/BagEventCtl.h"
#include "match/events/BagEventDraw.h"
#include "stages/config/BagType.h"

class ConfigHelper;

class GameEventManager : public engine::Behaviour, public IBagEventMatchState {
  public:
    static GameEventManager* Instance() { return instance.Get(); }

    // Static so the pockets and the match controller can ask without a manager in the scene.
    static bool IsForbidenBag(BagType bag);

    void Open();
    void Close();
    void SetActive(bool value) { active = value; }
    bool IsActive() const { return active; }

    // The stage editor's test play: its table in memory in place of the stage's schedule.
    void ManuallStageLoad(const std::any& payload, std::shared_ptr<ConfigHelper> cfg);
    void OnPowerStart(const std::any& payload);
    void SetStartBagSite(int site);

    // The telescope line while the player holds a telescope; none is spent.
    void AutoUseTargetLine();
    // The longer object-ball line until the next strike (the HUD's telescope button, after spending
    // one); works with no stage controller too.
    void SetTargetLine();
    // The cue ball's longer path until the next strike.
    void SetMainBallLine();

    // The shipped schedule of a stage, else the one saved on the device, else none (logged).
    static std::shared_ptr<ConfigHelper> GetSiteConfig(int stageID);

    BagEventCtl* Controller() const { return bagEventCtl.get(); }

    // What the weighted draw of a random schedule item weighs, read from the match now.
    BagEventDrawFacts DrawFacts() const;

    // The match as the stage's controller reads it.
    int Round() const override;
    int BoutCount() const override;
    int StageID() const override;
    int StartBagReward() const override;

    // The views of the events and predictions; null until the scene sets them.
    IBagEventListener* bagEventDisplayer = nullptr;
    IPredictionListener* bagPredictionDisplayer = nullptr;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Init(std::shared_ptr<ConfigHelper> cfg);
    void InitListener();
    void ClearListener();
    void Clear();
    void OnStageLoad(const std::any& payload);
    void OnStageClear(const std::any& payload);
    void OnRegretBall(const std::any& payload);
    void OnAddTelescope(const std::any& payload);
    void OnAddMainBallTelescope(const std::any& payload);
    // An event played at once at the table's middle.
    void Excute(int eventID);

    static inline engine::Ref<GameEventManager> instance;
    std::unique_ptr<BagEventCtl> bagEventCtl;
    bool active = true;
    bool listening = false;
    bool hearingStageLoads = false;
};
