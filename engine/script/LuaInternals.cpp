/*
 * Exposes C++ classes, enums and callables to Lua and carries calls and errors across the border
 * in both directions. CreateClassTables builds the tables of a class, and their closures hold a
 * pointer to its ClassInfo. PushBox wraps an object in a userdata with that metatable, so the
 * tables must exist first; ToBox recognises such a userdata when it comes back. Access from a
 * script lands in the index functions, which find a thunk and give it to RunThunk, where a C++
 * exception becomes a Lua error. ProtectedCall does the reverse for calls into Lua.
 */
#include "engine/script/LuaInternals.h"

#include <fmt/format.h>

#include <new>

#include "engine/core/GameObject.h"
#include "engine/script/LuaState.h"

namespace engine::luadetail {
namespace {
constexpr const char* kClassKey = "__engineclass";
constexpr const char* kThunkMetatable = "engine.thunk";
constexpr std::string_view kTracebackMark = "\nstack traceback:";

// Sits in a userdata that is upvalue 1 of a ThunkEntry closure. ThunkOriginal compares signature
// before it gives out original, which is null when there is no C++ callable to hand back.
struct ThunkBox {
    Thunk thunk;
    std::string name;
    std::type_index signature;
    std::shared_ptr<void> original;
};

int ThunkGc(lua_State* L) {
    static_cast<ThunkBox*>(lua_touserdata(L, 1))->~ThunkBox();
    return 0;
}

int ThunkEntry(lua_State* L) {
    auto* box = static_cast<ThunkBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    return RunThunk(L, box->thunk, box->name);
}

// Runs at the point of the error, before the stack unwinds, so the traceback still shows the
// failing frames. An error object without a string form is described by its type, as in "(error
// object is a table value)".
int MessageHandler(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    if (!message) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
            message = lua_tostring(L, -1);
        } else {
            message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        }
    }
    luaL_traceback(L, L, message, 1);
    return 1;
}

const ClassInfo* UpvalueClass(lua_State* L) {
    return static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Member functions first, then properties and fields, each along the base chain.
int InstanceIndex(lua_State* L) {
    const ClassInfo* info = UpvalueClass(L);
    if (lua_type(L, 2) != LUA_TSTRING) {
        lua_pushnil(L);
        return 1;
    }
    const std::string_view key = lua_tostring(L, 2);
    // Each class is searched whole, methods before getters, before its base, so a getter in a
    // derived class hides a method of the same name further up.
    for (const ClassInfo* c = info; c; c = c->base) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->methods);
        lua_pushvalue(L, 2);
        if (lua_rawget(L, -2) != LUA_TNIL) return 1;
        lua_pop(L, 2);
        if (auto it = c->getters.find(key); it != c->getters.end()) {
            // Kept for a message: the key leaves the stack (member names are short: no allocation).
            const std::string member(key);
            lua_settop(L, 1);
            return RunThunk(L, it->second, info->name, member);
        }
    }
    lua_pushnil(L);
    return 1;
}

int InstanceNewIndex(lua_State* L) {
    const ClassInfo* info = UpvalueClass(L);
    if (lua_type(L, 2) != LUA_TSTRING)
        return luaL_error(L, "%s members are named by strings", info->name.c_str());
    const char* name = lua_tostring(L, 2);
    const std::string_view key = name;
    // A getter without a setter in the same class ends the search as read-only, even if a base has
    // a setter of that name.
    for (const ClassInfo* c = info; c; c = c->base) {
        if (auto it = c->setters.find(key); it != c->setters.end()) {
            // Copied before the key leaves the stack, since Lua may then collect the string. The
            // setter finds the object at index 1 and the new value at 2.
            const std::string member(key);
            lua_remove(L, 2);
            return RunThunk(L, it->second, info->name, member);
        }
        if (c->getters.contains(key)) return luaL_error(L, "%s.%s is read-only", info->name.c_str(), name);
    }
    return luaL_error(L, "%s has no member '%s'", info->name.c_str(), name);
}

int BoxGc(lua_State* L) {
    static_cast<Box*>(lua_touserdata(L, 1))->~Box();
    return 0;
}

// The pointer as the root class of its chain, so that a base and a derived view compare equal.
std::pair<const ClassInfo*, void*> Root(const Box& box) {
    const ClassInfo* c = box.cls;
    void* p = box.ptr;
    while (c->base) {
        p = c->toBase(p);
        c = c->base;
    }
    return {c, p};
}

int BoxEq(lua_State* L) {
    Box* a = ToBox(L, 1);
    Box* b = ToBox(L, 2);
    bool equal = false;
    if (a && b) {
        // Engine objects compare by the life record their boxes share, without touching ptr, so
        // the result is the same after the object is destroyed.
        if (a->cls->isObject && b->cls->isObject) {
            equal = a->life == b->life;
        } else {
            equal = Root(*a) == Root(*b);
        }
    }
    lua_pushboolean(L, equal ? 1 : 0);
    return 1;
}

// A component goes by its game object's name.
std::string DisplayName(const Object* object) {
    if (auto* component = dynamic_cast<const Component*>(object); component && component->gameObject())
        return component->gameObject()->name();
    return object->name();
}

int BoxToString(lua_State* L) {
    Box* box = ToBox(L, 1);
    if (!box) return luaL_error(L, "not an exported object");
    std::string text;
    if (box->cls->isObject) {
        text = box->life && !box->life->object
                   ? box->cls->name + " (destroyed)"
                   : box->cls->name + ": " + DisplayName(box->cls->toObject(box->ptr));
    } else {
        text = fmt::format("{}: {}", box->cls->name, box->ptr);
    }
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// Calling the class table constructs: Foo(...) is Foo.new(...).
int ClassCall(lua_State* L) {
    const ClassInfo* info = UpvalueClass(L);
    lua_pushliteral(L, "new");
    if (lua_rawget(L, 1) == LUA_TNIL) return luaL_error(L, "%s has no constructor", info->name.c_str());
    // The constructor takes the place of the class table at index 1, so Foo(1, 2), with a top of
    // 3, passes 2 arguments. The call consumes the function too, and what is then on the stack is
    // just the results.
    lua_replace(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Class values, then the member functions (Foo.Bar(foo, ...) is foo:Bar(...)).
int StaticIndex(lua_State* L) {
    const ClassInfo* info = UpvalueClass(L);
    if (lua_type(L, 2) == LUA_TSTRING) {
        const std::string_view key = lua_tostring(L, 2);
        if (auto it = info->staticGetters.find(key); it != info->staticGetters.end()) {
            const std::string member(key);
            lua_settop(L, 0);
            return RunThunk(L, it->second, info->name, member);
        }
        for (const ClassInfo* c = info; c; c = c->base) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, c->methods);
            lua_pushvalue(L, 2);
            if (lua_rawget(L, -2) != LUA_TNIL) return 1;
            lua_pop(L, 2);
        }
    }
    lua_pushnil(L);
    return 1;
}

int StaticNewIndex(lua_State* L) {
    const ClassInfo* info = UpvalueClass(L);
    if (lua_type(L, 2) == LUA_TSTRING) {
        const char* name = lua_tostring(L, 2);
        const std::string_view key = name;
        if (auto it = info->staticSetters.find(key); it != info->staticSetters.end()) {
            const std::string member(key);
            lua_remove(L, 1);
            lua_remove(L, 1);
            return RunThunk(L, it->second, info->name, member);
        }
        if (info->staticGetters.contains(key))
            return luaL_error(L, "%s.%s is read-only", info->name.c_str(), name);
    }
    lua_rawset(L, 1);
    return 0;
}

int EnumNewIndex(lua_State* L) {
    const char* name = lua_tostring(L, lua_upvalueindex(1));
    return luaL_error(L, "enum %s is read-only", name);
}

// The table to fill must be on top of the stack. The upvalue is stored as a bare pointer, so what
// it points to must outlive the closure.
void SetClosure(lua_State* L, const char* field, lua_CFunction function, const void* upvalue) {
    lua_pushlightuserdata(L, const_cast<void*>(upvalue));
    lua_pushcclosure(L, function, 1);
    lua_setfield(L, -2, field);
}

// Binds the value on top of the stack to the global name and pops it. The raw write bypasses a
// metatable that a script may have put on the global table.
void SetGlobalRaw(lua_State* L, const std::string& name) {
    lua_pushglobaltable(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}
}  // namespace

// Lua copies the main thread's extra space into each new coroutine, so this works on any thread
// made after the LuaState pointer was stored there.
LuaState& StateOf(lua_State* L) {
    return **static_cast<LuaState**>(lua_getextraspace(L));
}

const std::shared_ptr<Life>& LifeOf(lua_State* L) {
    return StateOf(L).life();
}

lua_State* MainThread(const std::shared_ptr<Life>& life) {
    if (!life || !life->L) throw LuaError("the Lua state is closed");
    return life->L;
}

void FlushUnrefs(Life& life) {
    if (!life.L) {
        life.pendingUnrefs.clear();
        return;
    }
    auto refs = std::move(life.pendingUnrefs);
    life.pendingUnrefs.clear();
    for (int ref : refs)
        luaL_unref(life.L, LUA_REGISTRYINDEX, ref);
}

// Nested scopes share one count: while depth goes 0, 1, 2, 1, 0, instructions is reset only at the
// first step.
CallScope::CallScope(std::shared_ptr<Life> life) : life_(std::move(life)) {
    if (life_->depth++ == 0) life_->instructions = 0;
}

CallScope::~CallScope() {
    if (--life_->depth == 0 && life_->disposeRequested && life_->state) life_->state->Dispose();
}

void ThrowExpected(lua_State* L, int index, const std::string& expected) {
    throw LuaTypeError(expected + " expected, got " + TypeNameAt(L, index));
}

const ClassInfo* FindClass(lua_State* L, std::type_index type) {
    return StateOf(L).FindClass(type);
}

const EnumInfo* FindEnum(lua_State* L, std::type_index type) {
    return StateOf(L).FindEnum(type);
}

std::string TypeNameAt(lua_State* L, int index) {
    if (Box* box = ToBox(L, index)) return box->cls->name;
    return luaL_typename(L, index);
}

std::string ExpectedName(lua_State* L, const std::type_info& type) {
    const ClassInfo* cls = FindClass(L, type);
    return cls ? cls->name : TypeNameOf(type);
}

// Tells an exported object from other userdata by the class key in its metatable. Both pushed
// values are popped before index is used again, so a negative index works too. The object may be
// destroyed already; CheckAlive tests that.
Box* ToBox(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
    lua_pushstring(L, kClassKey);
    bool exported = lua_rawget(L, -2) == LUA_TLIGHTUSERDATA;
    lua_pop(L, 2);
    return exported ? static_cast<Box*>(lua_touserdata(L, index)) : nullptr;
}

void PushBox(lua_State* L, Box box) {
    CheckStack(L, 2);
    const ClassInfo* cls = box.cls;
    void* memory = lua_newuserdatauv(L, sizeof(Box), 0);
    // The Box is built before the metatable is set, so that BoxGc cannot run on raw memory.
    new (memory) Box(std::move(box));
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatable);
    lua_setmetatable(L, -2);
}

// The object must not be null. The box leaves keep empty: it follows the object's life record and
// does not own the object.
void PushObject(lua_State* L, Object* object, const std::type_info& staticType) {
    const ClassInfo* cls = StateOf(L).ClassOfObject(object);
    if (!cls) cls = FindClass(L, staticType);
    if (!cls) throw LuaTypeError("type " + TypeNameOf(typeid(*object)) + " is not exported to Lua");
    PushBox(L, {cls, cls->fromObject(object), object->Life(), nullptr});
}

// Each step converts the address with toBase, since a base may lie at another address within the
// object. From C through B to A takes two conversions.
void* Upcast(const Box& box, const ClassInfo* target) {
    if (!target) return nullptr;
    const ClassInfo* c = box.cls;
    void* p = box.ptr;
    while (c != target) {
        if (!c->base) return nullptr;
        p = c->toBase(p);
        c = c->base;
    }
    return p;
}

void CheckAlive(const Box& box) {
    if (box.life && !box.life->object) throw DestroyedError("attempt to use a destroyed " + box.cls->name);
}

// Lua holds the address of info in the metatable and the closures, so info must stay in place
// while the state lives. luaL_ref pops each finished table and returns the registry number kept in
// info.
void CreateClassTables(lua_State* L, ClassInfo& info) {
    StackGuard guard(L);
    CheckStack(L, 6);
    lua_newtable(L);
    info.methods = luaL_ref(L, LUA_REGISTRYINDEX);

    lua_newtable(L);
    lua_pushlightuserdata(L, &info);
    lua_setfield(L, -2, kClassKey);
    lua_pushstring(L, info.name.c_str());
    lua_setfield(L, -2, "__name");
    // getmetatable gives the class name; setmetatable is refused.
    lua_pushstring(L, info.name.c_str());
    lua_setfield(L, -2, "__metatable");
    SetClosure(L, "__index", InstanceIndex, &info);
    SetClosure(L, "__newindex", InstanceNewIndex, &info);
    // __gc must be in the metatable before an instance gets it, since Lua marks an object for
    // finalisation at the moment its metatable is set.
    lua_pushcfunction(L, BoxGc);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, BoxEq);
    lua_setfield(L, -2, "__eq");
    lua_pushcfunction(L, BoxToString);
    lua_setfield(L, -2, "__tostring");
    info.metatable = luaL_ref(L, LUA_REGISTRYINDEX);

    lua_newtable(L);
    lua_newtable(L);
    SetClosure(L, "__call", ClassCall, &info);
    SetClosure(L, "__index", StaticIndex, &info);
    SetClosure(L, "__newindex", StaticNewIndex, &info);
    lua_pushstring(L, info.name.c_str());
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    info.classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    SetGlobalRaw(L, info.name);
}

void CreateEnumTable(lua_State* L, EnumInfo& info) {
    StackGuard guard(L);
    CheckStack(L, 5);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, info.name.c_str());
    lua_pushcclosure(L, EnumNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushstring(L, info.name.c_str());
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    info.table = luaL_ref(L, LUA_REGISTRYINDEX);
    SetGlobalRaw(L, info.name);
}

// Raw writes are needed, as the table's __newindex raises an error for a new key. With A = 1 and
// then B = 1, both names are stored and entry 1 stays "A".
void AddEnumValue(lua_State* L, EnumInfo& info, const std::string& name, lua_Integer value) {
    StackGuard guard(L);
    CheckStack(L, 3);
    info.values[name] = value;
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.table);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushinteger(L, value);
    lua_rawset(L, -3);
    // Number to name: the first name given for a number keeps it.
    lua_pushinteger(L, value);
    if (lua_rawget(L, -2) == LUA_TNIL) {
        lua_pop(L, 1);
        lua_pushinteger(L, value);
        lua_pushlstring(L, name.data(), name.size());
        lua_rawset(L, -3);
    }
}

void PushThunk(lua_State* L, Thunk thunk, std::string name, std::type_index signature,
               std::shared_ptr<void> original) {
    CheckStack(L, 3);
    void* memory = lua_newuserdatauv(L, sizeof(ThunkBox), 0);
    new (memory) ThunkBox{std::move(thunk), std::move(name), signature, std::move(original)};
    // The metatable is made once per state; later calls find it in the registry, and it is on the
    // stack either way. __gc goes in before lua_setmetatable, or the first box would not be
    // finalised.
    if (luaL_newmetatable(L, kThunkMetatable)) {
        lua_pushcfunction(L, ThunkGc);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    lua_pushcclosure(L, ThunkEntry, 1);
}

// Comparing the C function first makes sure that upvalue 1 is a ThunkBox. The result is borrowed
// from that box, so the closure must stay reachable while the pointer is used.
const void* ThunkOriginal(lua_State* L, int index, std::type_index signature) {
    if (lua_tocfunction(L, index) != ThunkEntry) return nullptr;
    if (!lua_getupvalue(L, index, 1)) return nullptr;
    auto* box = static_cast<ThunkBox*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!box || box->signature != signature || !box->original) return nullptr;
    return box->original.get();
}

// The handlers only gather the text; the Lua error is raised after them, when the exception object
// is gone. With index 2, owner Foo and member Bar the message begins "bad argument #2 to
// 'Foo.Bar'".
int RunThunk(lua_State* L, const Thunk& thunk, std::string_view owner, std::string_view member) {
    std::string error;
    bool withPosition = true;
    try {
        return thunk(L);
    } catch (const ArgError& e) {
        const std::string name = member.empty() ? std::string(owner) : fmt::format("{}.{}", owner, member);
        error = fmt::format("bad argument #{} to '{}' ({})", e.index, name, e.what());
    } catch (const LuaError& e) {
        // Already placed where it happened.
        error = e.message();
        withPosition = false;
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (withPosition) {
        // Level 1 is the function that called this C function, so the message carries the script's
        // position.
        luaL_where(L, 1);
    } else {
        lua_pushliteral(L, "");
    }
    lua_pushlstring(L, error.data(), error.size());
    lua_concat(L, 2);
    return lua_error(L);
}

void ProtectedCall(lua_State* L, int nargs, int nresults) {
    const auto& life = LifeOf(L);
    // FlushUnrefs works on the main thread's stack, so a call made on a coroutine leaves the list
    // for later.
    if (L == life->L) FlushUnrefs(*life);
    // The index of the function: with a top of 5 and 2 arguments it is 3. The handler is inserted
    // there and moves the function and its arguments up by one.
    int base = lua_gettop(L) - nargs;
    lua_pushcfunction(L, MessageHandler);
    lua_insert(L, base);
    int status = lua_pcall(L, nargs, nresults, base);
    lua_remove(L, base);
    if (status == LUA_OK) return;
    std::string text =
        lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "(error object is not a string)";
    lua_pop(L, 1);
    size_t mark = text.find(kTracebackMark);
    if (mark == std::string::npos) throw LuaError(text);
    throw LuaError(text.substr(0, mark), text.substr(mark + 1));
}

void CheckStack(lua_State* L, int extra) {
    if (!lua_checkstack(L, extra)) throw LuaError("Lua stack overflow");
}

}  // namespace engine::luadetail
