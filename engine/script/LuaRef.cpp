/*
 * Keeps one Lua value alive through a registry slot shared by the copies of a handle. The
 * constructor fills the slot and ties it to the state's life. Readers go through MainThread first,
 * so an empty handle and one whose state has closed both take the nil path.
 */
#include "engine/script/LuaRef.h"

namespace engine {

LuaRef::LuaRef(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return;
    luadetail::CheckStack(L, 1);
    lua_pushvalue(L, index);
    auto slot = std::make_shared<Slot>();
    slot->life = luadetail::LifeOf(L);
    slot->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    slot_ = std::move(slot);
}

LuaRef::Slot::~Slot() {
    // The reference is only queued here, with no Lua call. Once the state is closed its registry
    // is gone, so nothing is left to release.
    if (life && life->L && ref >= 0) life->pendingUnrefs.push_back(ref);
}

lua_State* LuaRef::MainThread() const {
    return slot_ && slot_->life->L ? slot_->life->L : nullptr;
}

lua_State* LuaRef::MainOrThrow() const {
    if (slot_ && !slot_->life->L) throw LuaError("the Lua state is closed");
    if (!slot_) throw LuaError("attempt to use a nil value");
    return slot_->life->L;
}

void LuaRef::Push(lua_State* L) const {
    if (MainThread()) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, slot_->ref);
    } else {
        lua_pushnil(L);
    }
}

int LuaRef::Type() const {
    lua_State* L = MainThread();
    if (!L) return LUA_TNIL;
    luadetail::CheckStack(L, 1);
    int type = lua_rawgeti(L, LUA_REGISTRYINDEX, slot_->ref);
    lua_pop(L, 1);
    return type;
}

bool LuaRef::IsNil() const {
    return Type() == LUA_TNIL;
}

std::string LuaRef::TypeName() const {
    lua_State* L = MainThread();
    if (!L) return "nil";
    luadetail::StackGuard guard(L);
    luadetail::CheckStack(L, 1);
    Push(L);
    return luadetail::TypeNameAt(L, -1);
}

const void* LuaRef::Identity() const {
    lua_State* L = MainThread();
    if (!L) return nullptr;
    luadetail::CheckStack(L, 1);
    Push(L);
    const void* identity = lua_topointer(L, -1);
    lua_pop(L, 1);
    return identity;
}

bool LuaRef::operator==(const LuaRef& other) const {
    lua_State* L = MainThread();
    // One empty side still needs a state to compare in; it pushes nil there, which differs from
    // any live value, since the constructor never stores nil.
    if (!L) L = other.MainThread();
    if (!L) return true;
    luadetail::StackGuard guard(L);
    luadetail::CheckStack(L, 2);
    Push(L);
    other.Push(L);
    return lua_rawequal(L, -1, -2) != 0;
}

}  // namespace engine
