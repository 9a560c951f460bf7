/*
 * A request flag and a frame counter drive a per-frame hook that activates the towns panel on the
 * second consecutive frame with the main scene active and UIMgr present.
 */
#include "app/DevTowns.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "ui/SceneNames.h"
#include "ui/UIMgr.h"

namespace {

int framesInMain = 0;
bool pending = false;

void EachFrame() {
    if (!pending) return;
    UIMgr* ui = UIMgr::Instance();
    if (engine::SceneManager::GetActiveScene().name() != kMainSceneName || !ui) {
        framesInMain = 0;
        return;
    }
    // The node map and the towns' tables are set up after the main scene's first frames.
    if (++framesInMain < 2) return;
    // Lowered before the panel is looked up, so a missing panel is logged once and not on each
    // frame.
    pending = false;
    if (!ui->TownsCtrl) {
        engine::Log::Error("--towns: the main scene has no towns panel");
        return;
    }
    ui->TownsCtrl->gameObject()->SetActive(true);
    engine::Log::Info("Towns panel opened");
}

}  // namespace

void ScheduleTownsPanel() {
    pending = true;
    framesInMain = 0;
    engine::Runtime::Current().AddHook(engine::FramePhase::Input, EachFrame);
}
