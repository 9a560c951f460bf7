/*
 * Drives the headless match frame by frame from the test's own thread: each action is followed by
 * the frames it needs to take effect, and the queries read the live scene between them. Clearing
 * the table repeats aim, shot and settling until the game reports a complete result. The backend
 * helpers instead wait on a condition, since the reply to a login depends on threads that the
 * frame loop does not drive.
 */
#include "support/ScriptedMatch.h"

#include <chrono>
#include <thread>

#include "data/UserDataMgr.h"
#include "engine/input/InputInjector.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "map/nodes/NodesContainerCtrl.h"
#include "map/popups/MapUIMgr.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/screen/MapCtrl.h"
#include "script/LuaTools.h"
#include "server/EmbeddedBackend.h"
#include "services/NetWorkMgr.h"
#include "support/ScriptedShots.h"
#include "ui/ResMgr.h"
#include "ui/TipsSlot.h"
#include "ui/UIMgr.h"

namespace test {

ScriptedMatch::~ScriptedMatch() {
    // Runs before the base class's destructor, so the backend stops while the base fixture still
    // exists; tests that never started one pass here too.
    EmbeddedBackend::Stop();
}

bool ScriptedMatch::ClearTheTable(int maxShots) {
    // Asked again before each shot and after each settling frame: a stage already won takes no
    // shot, and a win by the last allowed shot still counts through the final return.
    auto won = [this] { return Game().GameResult && Game().GameResult->Complete; };
    for (int shot = 0; shot < maxShots && !won(); ++shot) {
        auto aim = BestShot(Game());
        if (!aim) return false;
        Shoot(*aim, kPotPower, kPotDraw);
        if (!WaitFor(GameEvent::PowerEnd)) return false;
        // The balls come to rest and the next turn begins; the win ends the wait at once.
        for (int frame = 0; frame < kSettleFrames && !won(); ++frame)
            Frame();
    }
    return won();
}

void ScriptedMatch::Tap(engine::GameObject* go) {
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre wherever the
    // element's pivot is: (2, 1) and (6, 5) give (4, 3).
    auto corners = engine::ui::RectOf(go)->GetWorldCorners();
    engine::Camera* camera = ResMgr::Instance()->UICamera.Get();
    engine::InputInjector::Tap(
        engine::RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f));
    Frames(3);
}

NodeCtrl* ScriptedMatch::View(const std::string& uid) const {
    if (!MapContainerCtrl::Instance()) return nullptr;
    // The map is split into pages with a node container each; the first page that knows the uid
    // answers.
    for (MapCtrl* page : MapContainerCtrl::Instance()->GetMaps())
        if (NodeCtrl* view = page->GetComponent<NodesContainerCtrl>()->FindNodeCtrl(uid)) return view;
    return nullptr;
}

std::vector<PopupWindow*> ScriptedMatch::MapPopups() const {
    std::vector<PopupWindow*> popups;
    engine::Transform* container = MapUIMgr::Instance()->_popupContainer.Get();
    for (int i = 0; i < container->childCount(); ++i)
        if (auto* popup = container->GetChild(i)->GetComponent<PopupWindow>(); popup && popup->IsAlive())
            popups.push_back(popup);
    return popups;
}

std::vector<std::string> ScriptedMatch::Tips() const {
    std::vector<std::string> texts;
    // Without a UI manager the container is null and the list stays empty.
    engine::Transform* tips = UIMgr::Instance() ? UIMgr::Instance()->tipsContainer.Get() : nullptr;
    for (int i = 0; tips && i < tips->childCount(); ++i)
        if (auto* slot = tips->GetChild(i)->GetComponent<TipsSlot>())
            texts.push_back(slot->text_content->text());
    return texts;
}

int ScriptedMatch::Gold() {
    return static_cast<int>(LuaTools::Instance().GetGold());
}

void ScriptedMatch::AtProgress(int progress, int energy) {
    UserDataMgr::SetNormalStageProgress(progress);
    // AddPhy takes a difference: from 3 to a wanted 5 it adds 2, from 8 it adds -3. Both values
    // must be stored before Restart, which builds the game from them.
    UserDataMgr::AddPhy(energy - UserDataMgr::GetPhy());
    Restart();
}

bool ScriptedMatch::StartBackend() {
    if (!EmbeddedBackend::StartIfConfigured() || !EmbeddedBackend::IsRunning()) return false;
    NetWorkMgr& client = NetWorkMgr::Instance();
    client.Init();
    bool loggedIn = false;
    client.LoginByLua([&loggedIn] { loggedIn = true; });
    return RunUntil([&loggedIn] { return loggedIn; });
}

bool ScriptedMatch::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
    // Counts game time, not wall-clock time; the added half rounds to the nearest frame, so a
    // quotient just under a whole number does not lose one.
    const int frames = static_cast<int>(maxSeconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // Looks once more, as the last frame may have made the condition true.
    return pred();
}

}  // namespace test
