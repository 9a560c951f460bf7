#pragma once
// A C++ handle on one Lua value (a registry reference). Copies share the reference; the value stays
// alive in Lua while any copy exists. A handle outliving its state reads as nil and calls fail with
// LuaError.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/script/LuaInternals.h"

namespace engine {

class LuaRef {
  public:
    LuaRef() = default;
    // A reference to the value at index (nil gives an empty handle).
    LuaRef(lua_State* L, int index);

    bool IsNil() const;
    // The Lua type of the value (LUA_TNIL when empty or the state is gone).
    int Type() const;
    bool IsFunction() const { return Type() == LUA_TFUNCTION; }
    bool IsTable() const { return Type() == LUA_TTABLE; }
    std::string TypeName() const;

    // Pushes the value (nil when empty or the state is gone) on L, a thread of the same state.
    void Push(lua_State* L) const;
    // The state's main thread, or null when the state is closed.
    lua_State* MainThread() const;

    // Identity of a table, function, thread or userdata (null for other values).
    const void* Identity() const;
    // An event-handler key by identity: adding a Lua function and later removing the same function
    // removes that entry.
    HandlerKey Key() const { return {Identity(), "lua"}; }
    // Raw equality of the two values.
    bool operator==(const LuaRef& other) const;

    template <typename T>
    T As() const;
    // Raw read and write of a table entry.
    template <typename T = LuaRef, typename K>
    T Get(const K& key) const;
    template <typename K, typename V>
    void Set(const K& key, const V& value) const;
    // Calls the value; Lua errors come back as LuaError.
    template <typename R = void, typename... A>
    R Call(const A&... args) const;

  private:
    struct Slot {
        std::shared_ptr<luadetail::Life> life;
        int ref = LUA_NOREF;
        ~Slot();
    };
    // The main thread; throws LuaError when the state is closed.
    lua_State* MainOrThrow() const;

    std::shared_ptr<Slot> slot_;
};

}  // namespace engine

#include "engine/script/LuaStack.h"
