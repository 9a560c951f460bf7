/*
 * Moves the player's scene one step forward or back and plays the crossing. Both directions check
 * their bounds first, then change the saved scene and its direction flag, and end in PlayCrossing
 * with the new id.
 */
#include "map/scroll/MapMgr.h"

#include <string>

#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "map/MapTools.h"
#include "map/screen/MapFactory.h"
#include "services/AnalyticsSDK.h"
#include "ui/UIMgr.h"

void MapMgr::OpenNextScene() {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return;
    if (player->NowSceneId > kLastSceneId) {
        MapTools::Tip("last scene");
        return;
    }
    // The last unlocked scene is as far as the player can go: with scene 5 unlocked, scene 4 still
    // leads to 5, but 5 is refused.
    if (player->NowSceneId == player->UnlockSceneId) {
        MapTools::Tip("next scene not unlocked");
        return;
    }
    UserDataMgr::ChangeNowSceneId(1);
    UserDataMgr::SetSceneChangeFalse();
    PlayCrossing(player->NowSceneId);
}

void MapMgr::OpenAgoScene() {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return;
    if (player->NowSceneId <= kFirstSceneId) {
        MapTools::Tip("last scene");
        return;
    }
    UserDataMgr::ChangeNowSceneId(-1);
    UserDataMgr::SetSceneChangeTrue();
    PlayCrossing(player->NowSceneId);
}

void MapMgr::PlayCrossing(int sceneId) {
    auto row = MapFactory::CreateMapData(std::to_string(sceneId));
    UIMgr* ui = UIMgr::Instance();
    // A scene without a table row plays no crossing, yet the switch is still reported to
    // analytics.
    if (row && ui) ui->AnimatorTips(row->SceneChangeAnimatorName);
    if (AnalyticsSDK* analytics = MapTools::Analytics())
        analytics->OnEvent("SwitchMap", std::to_string(sceneId));
}
