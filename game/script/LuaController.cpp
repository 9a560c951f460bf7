#include "script/LuaController.h"

namespace {

// Through a copy: a script may replace the callback while it runs.
void Run(const std::function<void()>& callback) {
    if (!callback) return;
    auto call = callback;
    call();
}

}  // namespace

void LuaController::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void LuaController::Start() {
    Run(luaStart);
}

void LuaController::OnEnable() {
    Run(luaEnable);
}

void LuaController::Update() {
    Run(luaUpdate);
}

void LuaController::OnDisable() {
    Run(luaDisable);
}

void LuaController::OnDestroy() {
    Run(luaOnDestroy);
}
