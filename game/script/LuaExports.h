#pragma once
// The game's types as the scripts see them. ExportAll runs once per environment, before "main".
// Later subsystems of this floor add their own Export function here and call it from ExportAll;
// folders above it register theirs with LuaExternalExports.
#include <any>

#include "core/GameEvent.h"
#include "engine/script/LuaState.h"

class LuaTools;

namespace LuaExports {

// Everything: the engine's types, the tweening library, the slider control and the game's types.
// `owner` is what LuaTools.Instance gives in this environment (also while "main" runs).
void ExportAll(engine::LuaState& lua, LuaTools& owner);

void ExportEngine(engine::LuaState& lua);
void ExportCore(engine::LuaState& lua);
void ExportScript(engine::LuaState& lua, LuaTools& owner);

// A script's event argument as the compiled handlers of that event take it: integers as 32-bit,
// or 64-bit for the events that carry 64-bit amounts; other numbers as float; strings; KeyValue
// records; anything else stays a Lua value.
std::any EventArgumentFromScript(GameEvent type, const engine::LuaRef& value);

}  // namespace LuaExports
