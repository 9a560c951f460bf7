/*
 * Polls four developer keys each frame and acts on the duel, the window templates or the Lua
 * script, logging when there is no duel or template to act on.
 */
#include "editor/debug/Test.h"

#include <functional>

#include "ai/duel/AIFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/res/Resources.h"
#include "engine/script/LuaState.h"
#include "script/LuaTools.h"

namespace {

void EndDuel(bool won) {
    AIFrame* frame = AIFrame::Instance();
    // A duel already over is refused too, so a second press cannot call GameOver again.
    if (!frame || !frame->isActiveAndEnabled() || frame->isGameOver) {
        engine::Log::Info("Test: no AI duel is running");
        return;
    }
    frame->GameOver(won);
}

}  // namespace

void Test::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) EndDuel(true);
    if (engine::Input::GetKeyDown(engine::KeyCode::O)) EndDuel(false);
    if (engine::Input::GetKeyDown(engine::KeyCode::L)) {
        auto window = engine::Resources::Load<engine::GameObject>(kBeautyWindow);
        if (window)
            engine::Instantiate(window.get(), OpenBeauty_Transform.Get());
        else
            engine::Log::Infof("Test: no window template {}", kBeautyWindow);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) {
        const auto& lua = LuaTools::Instance().luaEnv;
        // This leaves Update altogether, which is harmless only while S is the last key; a key
        // handled below it would be skipped whenever Lua is closed.
        if (!lua || !lua->IsOpen()) return;
        if (auto show = lua->GetFunction<void()>(kShowBuildingWindow)) show();
    }
}
