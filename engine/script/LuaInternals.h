#pragma once
// Pieces of the Lua binding shared by its headers. Not for use outside engine/script.
#include <lua.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/script/LuaError.h"

namespace engine {

class LuaState;

// Conversion of one C++ type to and from the Lua stack; specialised in LuaStack.h.
template <typename T, typename Enable = void>
struct LuaStack;

namespace luadetail {

// Shared by a state and everything that refers into it. L is null once the state is closed.
struct Life {
    lua_State* L = nullptr;
    LuaState* state = nullptr;
    // Registry references given up by C++ destructors; released at the next safe point, so that no
    // destructor (possibly running inside a Lua finaliser) touches the Lua stack.
    std::vector<int> pendingUnrefs;
    // Calls from C++ into Lua now running; a dispose asked for meanwhile waits for the outermost.
    int depth = 0;
    bool disposeRequested = false;
    // Lua instructions run since the outermost call began, and how many one such call may run.
    int64_t instructions = 0;
    int64_t instructionBudget = 0;
};

// Marks a call from C++ into Lua; the outermost one starts a fresh instruction budget, and closes the
// state at its end when a script asked to dispose it meanwhile.
class CallScope {
  public:
    explicit CallScope(std::shared_ptr<Life> life);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

  private:
    std::shared_ptr<Life> life_;
};

// A C++ callable as Lua sees it: reads its arguments from the stack, pushes results, returns their count.
using Thunk = std::function<int(lua_State*)>;

// Members by name, looked up with the key Lua hands over as it is (no string made per access).
struct MemberNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};
using MemberThunks = std::unordered_map<std::string, Thunk, MemberNameHash, std::equal_to<>>;

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isObject = false;  // an engine Object: its userdata follows the object's life
    const ClassInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;
    void* (*fromObject)(Object*) = nullptr;
    Object* (*toObject)(void*) = nullptr;
    MemberThunks getters;
    MemberThunks setters;
    MemberThunks staticGetters;
    MemberThunks staticSetters;
    int methods = LUA_NOREF;     // registry: table of member functions by name
    int metatable = LUA_NOREF;   // registry: metatable of the instances
    int classTable = LUA_NOREF;  // registry: the global table of the class
};

struct EnumInfo {
    std::string name;
    std::unordered_map<std::string, lua_Integer> values;
    int table = LUA_NOREF;  // registry: the global table of the enum
};

// The userdata of an exported object.
struct Box {
    const ClassInfo* cls = nullptr;
    void* ptr = nullptr;               // typed as cls
    std::shared_ptr<ObjectLife> life;  // engine objects
    std::shared_ptr<void> keep;        // values owned or shared by Lua
};

// An argument that cannot be converted; the thunk turns it into "bad argument #n to 'f' (...)".
class ArgError : public LuaTypeError {
  public:
    ArgError(int index, const std::string& what) : LuaTypeError(what), index(index) {}
    int index;
};

// Use of an engine object that has been destroyed in C++.
class DestroyedError : public LuaTypeError {
  public:
    using LuaTypeError::LuaTypeError;
};

// Restores the stack top when it goes out of scope.
class StackGuard {
  public:
    explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
    ~StackGuard() { lua_settop(L_, top_); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

  private:
    lua_State* L_;
    int top_;
};

LuaState& StateOf(lua_State* L);
const std::shared_ptr<Life>& LifeOf(lua_State* L);
// The main thread of the state, for calls made from C++. Throws LuaError when the state is closed.
lua_State* MainThread(const std::shared_ptr<Life>& life);
void FlushUnrefs(Life& life);

const ClassInfo* FindClass(lua_State* L, std::type_index type);
const EnumInfo* FindEnum(lua_State* L, std::type_index type);
// Lua's name of the value's type; the class name for exported objects.
std::string TypeNameAt(lua_State* L, int index);
// The class name when the type is exported, else the C++ name.
std::string ExpectedName(lua_State* L, const std::type_info& type);
// Throws LuaTypeError "<expected> expected, got <type of the value at index>".
[[noreturn]] void ThrowExpected(lua_State* L, int index, const std::string& expected);

Box* ToBox(lua_State* L, int index);
void PushBox(lua_State* L, Box box);
// Pushes an engine object as the most derived exported class of its dynamic type (else staticType).
void PushObject(lua_State* L, Object* object, const std::type_info& staticType);
// The box's pointer as `target` when target is the box's class or one of its bases; else null.
void* Upcast(const Box& box, const ClassInfo* target);
// Throws DestroyedError when the box's object has been destroyed.
void CheckAlive(const Box& box);

// Makes the metatable, the member table and the global class table of a newly added class.
void CreateClassTables(lua_State* L, ClassInfo& info);
// Makes the global table of a newly added enum (name to number and number to name; read-only).
void CreateEnumTable(lua_State* L, EnumInfo& info);
void AddEnumValue(lua_State* L, EnumInfo& info, const std::string& name, lua_Integer value);

// Pushes a C closure calling thunk. `signature` and `original` let a C++ std::function that went
// through Lua come back as itself.
void PushThunk(lua_State* L, Thunk thunk, std::string name, std::type_index signature = typeid(void),
               std::shared_ptr<void> original = {});
// The original C++ callable of a thunk closure with that signature, else null.
const void* ThunkOriginal(lua_State* L, int index, std::type_index signature);

// Runs a thunk for the C function that Lua called, turning C++ exceptions into Lua errors. The
// function's name in a message is owner, or "owner.member" when a member is given (made only then).
int RunThunk(lua_State* L, const Thunk& thunk, std::string_view owner, std::string_view member = {});

// lua_pcall of the function below nargs arguments with a traceback handler; throws LuaError.
void ProtectedCall(lua_State* L, int nargs, int nresults);
void CheckStack(lua_State* L, int extra);

}  // namespace luadetail
}  // namespace engine
