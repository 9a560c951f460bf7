/*
 * Scheduling raises a flag and hooks a per-frame check, which waits until the main scene is active
 * and both managers exist, then lowers the flag so the tools are placed once per request.
 */
#include "app/DevDebug.h"

#include "editor/debug/DebugTools.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "ui/MainMgr.h"
#include "ui/SceneNames.h"
#include "ui/UIMgr.h"

namespace {

bool& Pending() {
    static bool pending = false;
    return pending;
}

void EachFrame() {
    if (!Pending()) return;
    if (engine::SceneManager::GetActiveScene().name() != kMainSceneName || !UIMgr::Instance() ||
        !MainMgr::Instance())
        return;
    Pending() = false;
    PlaceDebugTools(*UIMgr::Instance());
}

}  // namespace

void ScheduleDevDebug() {
    Pending() = true;
    engine::Runtime::Current().AddHook(engine::FramePhase::Input, EachFrame);
}
