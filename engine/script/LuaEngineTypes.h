#pragma once
// The engine's own types for scripts: Object, GameObject, Component, Transform, Behaviour (with
// StartCoroutine taking a Lua function), Coroutine, Vector3, Time, and the global functions Destroy,
// DestroyImmediate and DontDestroyOnLoad. Game types built on these name them as their Base.
#include "engine/script/LuaState.h"

namespace engine {

void ExportEngineTypes(LuaState& lua);

}  // namespace engine
