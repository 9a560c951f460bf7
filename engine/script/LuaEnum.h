#pragma once
// Export of a C++ enum to Lua as a read-only global table: GameEvent.LogInSuccess is the number,
// GameEvent[1001] the name. Enum values cross into Lua as numbers; C++ parameters of the enum type
// also accept a value's name ("LogInSuccess").
//
//   LuaEnum<GameEvent>(lua, "GameEvent").Value("LogInSuccess", GameEvent::LogInSuccess);
#include <string>
#include <type_traits>

#include "engine/script/LuaState.h"

namespace engine {

template <typename E>
class LuaEnum {
    static_assert(std::is_enum_v<E>, "LuaEnum exports enums");

  public:
    LuaEnum(LuaState& lua, const std::string& name) : lua_(lua), info_(lua.AddEnum(typeid(E), name)) {}

    LuaEnum& Value(const std::string& name, E value) {
        lua_State* L = lua_.L();
        if (!L) throw LuaError("the Lua state is closed");
        luadetail::AddEnumValue(L, info_, name, static_cast<lua_Integer>(value));
        return *this;
    }

  private:
    LuaState& lua_;
    luadetail::EnumInfo& info_;
};

}  // namespace engine
