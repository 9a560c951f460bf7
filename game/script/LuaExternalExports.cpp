/*
 * Keeps one static map of named export functions, run in full by ExportInto and singly by Register
 * when an open script environment already exists.
 */
#include "script/LuaExternalExports.h"

#include <map>

#include "script/LuaTools.h"

namespace {

std::map<std::string, LuaExternalExports::ExportFunction, std::less<>>& Registered() {
    static std::map<std::string, LuaExternalExports::ExportFunction, std::less<>> functions;
    return functions;
}

}  // namespace

void LuaExternalExports::Register(const std::string& name, ExportFunction exportTypes) {
    Registered()[name] = exportTypes;
    // HasInstance is asked first because Instance() would itself create the environment; an
    // earlier registration just waits for ExportInto.
    if (!LuaTools::HasInstance()) return;
    const auto& env = LuaTools::Instance().luaEnv;
    if (env && env->IsOpen() && exportTypes) exportTypes(*env);
}

bool LuaExternalExports::IsRegistered(std::string_view name) {
    return Registered().find(name) != Registered().end();
}

void LuaExternalExports::ExportInto(engine::LuaState& lua) {
    for (const auto& [name, exportTypes] : Registered())
        if (exportTypes) exportTypes(lua);
}
