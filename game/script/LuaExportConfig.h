#pragma once
// The platform types the script bindings are made for (no behaviour at run time; the exports
// themselves are in LuaExports). LuaExportConfig: the tweening library and the one-argument
// callback types. LuaList: the types the scripts call, and those through which the compiled side
// calls into the scripts.
#include <typeindex>
#include <vector>

class LuaExportConfig {
  public:
    static const std::vector<std::type_index>& LuaCallCompiled();
};

class LuaList {
  public:
    static const std::vector<std::type_index>& LuaCallCompiled();
    static const std::vector<std::type_index>& CompiledCallLua();
};
