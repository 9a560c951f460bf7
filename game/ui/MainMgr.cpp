/*
 * Readies the main scene: Awake sets the frame rate, player data and lobby music, then Start loads
 * the user data.
 */
#include "ui/MainMgr.h"

#include "data/ConfigTables.h"
#include "data/UserDataMgr.h"
#include "engine/core/Time.h"
#include "services/AttributionMgr.h"
#include "ui/AudioMgr.h"
#include "ui/Loading.h"

void MainMgr::InitLocalData() {
    ConfigTables::InitAll();
}

void MainMgr::Awake() {
    instance_ = this;
    engine::Application::SetTargetFrameRate(60);
    // When Loading has not run, the configuration is still initialised before the player data.
    if (!Loading::isInit) InitLocalData();
    UserDataMgr::InitPlayerData(1, 1, 3, 1);
    if (auto* audio = AudioMgr::Instance()) audio->PlayBGM(BGM::bgm_lobby);
}

void MainMgr::Start() {
    if (auto* attribution = AttributionMgr::Instance()) attribution->AddEvent(AttributionEvent::LoginGame);
    UserDataMgr::Load();
}
