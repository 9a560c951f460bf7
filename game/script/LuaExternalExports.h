#pragma once
// Exports of folders above this one (the UI shell's audio manager, the backend client), which the
// scripts' folder cannot include. Each owner registers its export function under a name (the
// composition registers them all at start-up; registering a name again replaces its function). The
// script environment runs every registered function, in name order, when it is created: after the
// game's own types and before "main". A function registered once the environment exists is run on
// it at once. Registrations are part of the program and outlive SingletonBaseRegistry::ResetAll.
#include <functional>
#include <string>
#include <string_view>

#include "engine/script/LuaState.h"

class LuaExternalExports {
  public:
    using ExportFunction = std::function<void(engine::LuaState& lua)>;

    static void Register(const std::string& name, ExportFunction exportTypes);
    static bool IsRegistered(std::string_view name);

    // Runs every registered function on lua (the environment's creation calls it).
    static void ExportInto(engine::LuaState& lua);
};
