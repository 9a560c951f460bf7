/*
 * Handles a boss match's result on top of the base class's handling. A win schedules the scene
 * unlock, announces the return to the map, shows an interstitial and reports the level as
 * finished; a null or incomplete result is reported as failed.
 */
#include "map/nodes/BossTreasureNodeCtrl.h"

#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "data/UserDataMgr.h"
#include "map/MapAds.h"
#include "map/MapTools.h"
#include "map/templates/MapTemplatePaths.h"
#include "services/AnalyticsSDK.h"

const std::string& BossTreasureNodeCtrl::PopupTemplate() const {
    return MapTemplatePaths::PWBossWindow;
}

void BossTreasureNodeCtrl::OnResult(std::shared_ptr<GameResult> result) {
    TreasureNodeCtrl::OnResult(result);
    // A uid that is no number is reported to analytics as level 0.
    const int level = ParseInt32(uid).value_or(0);
    if (result && result->Complete) {
        Invoke(&BossTreasureNodeCtrl::unlock, kUnlockDelay);
        EventMgr::Tigger(GameEvent::StageBossReturnMap);
        MapAds::ShowInterstitial();
        if (AnalyticsSDK* analytics = MapTools::Analytics()) analytics->FinishLevel(level);
    } else if (AnalyticsSDK* analytics = MapTools::Analytics()) {
        analytics->FailLevel(level);
    }
}

void BossTreasureNodeCtrl::unlock() {
    UserDataMgr::ChangeUnlockSceneId();
}
