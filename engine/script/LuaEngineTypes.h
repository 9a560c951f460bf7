#pragma once
// The engine's own types for scripts: Object, GameObject, Component, Transform, Behaviour (with
// StartCoroutine taking a Lua function), Coroutine, Vector3, Time, and the global functions Destroy,
// DestroyImmediate and DontDestroyOnLoad. Game types built on these name them as their Base.
#include "engine/script/LuaState.h"

namespace engine {

void ExportEngineTypes(LuaState& lua);

// The UI types scripts build their panels with: Vector2, Color, RectTransform, CanvasGroup,
// Graphic, Text, Image (its sprite the script environment's Sprite), RawImage and Button; the
// global Instantiate; GameObject.GetComponent by exported class name. Needs ExportEngineTypes first.
void ExportUiTypes(LuaState& lua);

}  // namespace engine
