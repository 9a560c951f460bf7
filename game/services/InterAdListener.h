#pragma once
// Turns match and collection events of the bus into analytics events, and holds the cadence of
// interstitials between stages. Its interstitials go to the secondary network, which never has one
// ready, so the cadence shows nothing; only its log lines remain.
//
// The handlers are added when the component starts and removed when it is destroyed. Each sends
// only while the analytics wrapper exists; those that read the stage in play do nothing outside a
// match.
#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"

class Stage;

class InterAdListener : public engine::Behaviour {
  public:
    // The next-stage button of the scene; OnNextStage is bound to it when the component starts.
    engine::Ref<engine::ui::Button> nextStage;
    // Next-stage presses on stages 81 to 199.
    int32_t interval = 0;

    void Start() override;
    void OnDestroy() override;

    void OnStageLoaded(const std::any& o);
    void OnStageWin(const std::any& o);
    // The argument may carry the stage being reset; otherwise the stage in play is used.
    void OnStageReset(const std::any& o);
    void OnMainBallIntoBag(const std::any& o);
    void OnAddCup(const std::any& o);
    void OnRelayBall(const std::any& o);
    void OnBarbBall(const std::any& o);
    void OnTurnOverBall(const std::any& o);
    void OnHollowBall(const std::any& o);
    void OnRegretBall(const std::any& o);
    void OnTelescope(const std::any& o);
    void OnUseFreeBall(const std::any& o);
    void OnHitBallAnError(const std::any& o);
    void OnSetCue(const std::any& o);
    void OnSetTable(const std::any& o);
    void OnBoughtShopItem(const std::any& o);

    // The next-stage button: the cadence for the stage in play (nothing outside a match).
    void OnNextStage();
    // The cadence for a stage: the third stage of its city for stages 26 to 80, every 4th press for
    // stages 81 to 199.
    void OnNextStage(int stageID);
    void OnAdClose();

  private:
    // The match's {type name: node id, or the stage id when the node id is not a whole number}.
    void SendStageMap(const char* eventId, const Stage* stage);
    // The stage in play's {type name: stage id}.
    void SendStageIdMap(const char* eventId);
    // The label type name + stage id of the stage in play.
    void SendStageLabel(const char* eventId);
    void AskInterstitial();

    bool added_ = false;
};
