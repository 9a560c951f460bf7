/*
 * Turns game events into calls of global script functions. Awake loads "mainscene" through
 * LuaTools, and each handler then binds its own cached callable by name and runs it through
 * CallScript, but only between OnEnable and OnDisable.
 */
#include "script/LuaMgr.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "script/LuaTools.h"

namespace {

// Through a copy: the script may destroy this component while it runs.
template <typename Sig>
void CallScript(std::function<Sig>& cache, const char* name) {
    // When the name cannot be bound the event is dropped, and nothing is thrown into the event's
    // sender.
    if (!LuaTools::Instance().Bind(cache, name)) return;
    auto call = cache;
    call();
}

}  // namespace

void LuaMgr::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // A later LuaMgr does not take over the slot while the first lives, yet it still requests the
    // script below.
    if (!instance_) instance_ = this;
    LuaTools::Instance().DoLuaFile("mainscene");
}

void LuaMgr::OnEnable() {
    EventMgr::Add(GameEvent::UpdateTitle, this, &LuaMgr::UpdateTitle);
    EventMgr::Add(GameEvent::ShowMainScene, this, &LuaMgr::ShowMainWindow);
    EventMgr::Add(GameEvent::HideMainScene, this, &LuaMgr::HideMainWindow);
    EventMgr::Add(GameEvent::ClickRedBag, this, &LuaMgr::PlayMovieShowNext);
}

void LuaMgr::OnDisable() {
    // The pairs must mirror those of OnEnable: one left out would stay registered with a disabled
    // component.
    EventMgr::Remove(GameEvent::UpdateTitle, this, &LuaMgr::UpdateTitle);
    EventMgr::Remove(GameEvent::ShowMainScene, this, &LuaMgr::ShowMainWindow);
    EventMgr::Remove(GameEvent::HideMainScene, this, &LuaMgr::HideMainWindow);
    EventMgr::Remove(GameEvent::ClickRedBag, this, &LuaMgr::PlayMovieShowNext);
}

void LuaMgr::UpdateTitle(const std::any&) {
    CallScript(updateMallBuildWindowTopBridate, "UpdateMallBuildWindowTop");
}

void LuaMgr::ShowMainWindow(const std::any&) {
    CallScript(showManagementSceneBridage, "ShowManagementScene");
}

void LuaMgr::HideMainWindow(const std::any&) {
    CallScript(hideManagementSceneBridage, "HideManagementScene");
}

void LuaMgr::PlayMovieShowNext(const std::any&) {
    CallScript(playMovieShowNextBridage, "PlayMovieShowNext");
}
