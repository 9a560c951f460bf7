#include "app/DevEditor.h"

#include "editor/special/SpecialStageEditor.h"
#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "map/MapTools.h"
#include "match/GameCtl.h"
#include "script/LuaTools.h"
#include "ui/SceneNames.h"
#include "ui/UIMgr.h"

namespace {

struct Pending {
    bool toPlace = false;
    int framesInMain = 0;
    engine::Ref<StageEditor> editor;
};

Pending& State() {
    static Pending pending;
    return pending;
}

void EachFrame() {
    Pending& pending = State();
    if (!pending.toPlace) return;
    const bool inMain = engine::SceneManager::GetActiveScene().name() == kMainSceneName &&
                        GameCtl::Instance() && UIMgr::Instance();
    if (!inMain) {
        pending.framesInMain = 0;
        return;
    }
    // The main scene's managers have started after its first frame.
    if (++pending.framesInMain < 2) return;
    pending.toPlace = false;
    // The variant that also takes the lists' pictures and has the hero-condition composer.
    auto* editor = engine::GameObject::Create("StageEditor")->AddComponent<SpecialStageEditor>();
    editor->BuildWindows(UIMgr::Instance()->transform());
    editor->BuildTools(UIMgr::Instance()->transform());
    // The table takes the whole screen: the node map and the scripts' main panel go while a stage is open.
    editor->showMap = [](bool shown) {
        MapTools::SetMapShown(shown);
        if (shown)
            LuaTools::Instance().ShowMainPanel();
        else
            LuaTools::Instance().HideMainPanel();
    };
    editor->OpenStageListWindow();
    pending.editor = editor;
}

}  // namespace

void ScheduleDevEditor() {
    State().toPlace = true;
    engine::Runtime::Current().AddHook(engine::FramePhase::Input, EachFrame);
}

StageEditor* DevEditor() {
    return State().editor.Get();
}
