/*
 * Brings up the data and music of the main scene. Awake loads the config tables unless the loading
 * step already has, then sets up the player data and starts the lobby music; Start reports the
 * login and loads the saved state.
 */
#include "ui/MainMgr.h"

#include "ai/LocalData_AI.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Activity.h"
#include "data/config/LocalData_Ball.h"
#include "data/config/LocalData_Cue.h"
#include "data/config/LocalData_CueInfo.h"
#include "data/config/LocalData_Item.h"
#include "data/config/LocalData_Ranking.h"
#include "data/config/LocalData_Table.h"
#include "data/config/LocalData_User.h"
#include "engine/core/Time.h"
#include "hud/LocalData_Video.h"
#include "map/LocalData_Map.h"
#include "map/LocalData_Node.h"
#include "map/LocalData_WorldMap.h"
#include "services/AttributionMgr.h"
#include "stages/LocalData_Boss.h"
#include "stages/LocalData_Constellation.h"
#include "stages/LocalData_NormalStar.h"
#include "stages/LocalData_Stage.h"
#include "ui/AudioMgr.h"
#include "ui/Loading.h"

// Has no guard of its own: a second call runs each Init again, so callers check Loading::isInit
// first. A new table belongs above the final Load.
void MainMgr::InitLocalData() {
    LocalData_Stage::Instance().Init();
    LocalData_Video::Instance().Init();
    LocalData_Cue::Instance().Init();
    LocalData_Ball::Instance().Init();
    LocalData_Map::Instance().Init();
    LocalData_User::Instance().Init();
    LocalData_Item::Instance().Init();
    LocalData_Table::Instance().Init();
    LocalData_WorldMap::Instance().Init();
    LocalData_Activity::Instance().Init();
    LocalData_Boss::Instance().Init();
    LocalData_Ranking::Instance().Init();
    LocalData_Constellation::Instance().Init();
    LocalData_CueInfo::Instance().Init();
    LocalData_AI::Instance().Init();
    LocalData_NormalStar::Instance().Init();
    LocalData_Node::Instance().Init();
    // Last: the saved state reads the map table and the ranking list.
    UserDataMgr::Load();
}

void MainMgr::Awake() {
    // Set first, so code called from the steps below can already find this object.
    instance_ = this;
    engine::Application::SetTargetFrameRate(60);
    if (!Loading::isInit) InitLocalData();
    UserDataMgr::InitPlayerData(1, 1, 3, 1);
    if (auto* audio = AudioMgr::Instance()) audio->PlayBGM(BGM::bgm_lobby);
}

void MainMgr::Start() {
    if (auto* attribution = AttributionMgr::Instance()) attribution->AddEvent(AttributionEvent::LoginGame);
    // Runs even without an attribution manager. When Awake loaded the tables itself, this is the
    // second load, now after InitPlayerData.
    UserDataMgr::Load();
}
