/*
 * Announces the end of a crossing, either by itself after `time` seconds or when ChangeSceneDelay
 * is called.
 */
#include "map/scroll/MapChangeAnimatorCtrl.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"

void MapChangeAnimatorCtrl::Start() {
    if (time > 0) Invoke(&MapChangeAnimatorCtrl::ChangeScene, time);
}

void MapChangeAnimatorCtrl::ChangeScene() {
    sceneChange.Invoke(gameObject());
    const auto& player = UserDataMgr::PlayerData();
    // MapCtrl reads this argument with any_cast<int>, so it must stay an int; without player data
    // it is 0.
    EventMgr::Tigger(GameEvent::SceneChange, player ? player->NowSceneId : 0);
    EventMgr::Tigger(GameEvent::SelectCityOver);
}

void MapChangeAnimatorCtrl::ChangeSceneDelay() {
    Invoke(&MapChangeAnimatorCtrl::ChangeScene, kDelay);
}
