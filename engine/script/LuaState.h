#pragma once
// One embedded Lua 5.4 interpreter.
//
// Opened libraries: base (without dofile and loadfile; load takes text chunks only), string, table,
// math, utf8, coroutine, os with only time, clock and date, and require. Nothing reaches files or
// processes: no io, no os.execute, no package.loadlib, no C or file searchers; modules come from the
// searchers added with AddSearcher. print and warn go to the engine log.
//
// Lua routines: a Lua function or coroutine becomes an engine Routine (MakeRoutine, or any C++
// parameter of type Routine); its yields are waits:
//   coroutine.yield(WaitForSeconds(t))          t seconds of scaled time
//   coroutine.yield(WaitForSecondsRealtime(t))  t seconds of unscaled time
//   coroutine.yield(WaitForFixedUpdate()), coroutine.yield(WaitForEndOfFrame())
//   coroutine.yield(WaitUntil(f)), coroutine.yield(WaitWhile(f))
//   coroutine.yield(), yield(nil), yield(NextFrame()) or any other value: one frame
// A Lua error ends the routine as a C++ exception would (logged with the Lua traceback); the routine
// also ends when its state is disposed.
//
// Also present: IsNull(v), true for nil and for an engine object destroyed in C++.
//
//   LuaState lua;
//   lua.AddSearcher([](const std::string& name) -> std::optional<std::string> { ... });
//   lua.DoString("require('main')");
//   std::function<int()> getGold = lua.GetFunction<int()>("GetGold");   // empty when missing
//
// Every call from C++ into Lua (a chunk, a function, a routine's step) may run at most
// DefaultInstructionBudget Lua instructions, and the state may hold at most DefaultMemoryLimit bytes: a
// runaway script then fails with a LuaError ("instruction budget" or "not enough memory") instead of
// hanging or exhausting the game; pcall inside the script does not stop that error.
//
// Main thread only. Lua errors reach C++ as LuaError (message and traceback).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/script/LuaRef.h"
#include "engine/script/LuaStack.h"

namespace engine {

class LuaState {
  public:
    static constexpr int64_t DefaultInstructionBudget = 20'000'000;
    static constexpr size_t DefaultMemoryLimit = 128u * 1024 * 1024;

    // Module name to module text; nullopt when this searcher has no such module.
    using ModuleSearcher = std::function<std::optional<std::string>(const std::string& moduleName)>;

    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    bool IsOpen() const { return life_->L != nullptr; }
    // The main thread (null once disposed).
    lua_State* L() const { return life_->L; }
    // Closes the interpreter; afterwards every call fails with LuaError and handles read nil. Asked
    // from inside a call into Lua (a script disposing its state), it closes when that call returns.
    void Dispose();

    // Adds a searcher after package.preload. A module name is passed whole ("a.b" stays "a.b").
    // When it has no module, require's message names `origin`.
    void AddSearcher(ModuleSearcher searcher, std::string origin = "the script loader");

    // Runs a text chunk and returns its results.
    std::vector<LuaRef> DoString(std::string_view text, const std::string& chunkName = "chunk");

    LuaRef Global() const;
    template <typename T>
    T GetGlobal(const std::string& name) const {
        return Global().Get<T>(name);
    }
    template <typename T>
    void SetGlobal(const std::string& name, const T& value) {
        Global().Set(name, value);
    }
    // Makes a C++ callable (function, lambda, std::function) a global Lua function.
    template <typename F>
    void SetFunction(const std::string& name, F function) {
        lua_State* L = Main();
        luadetail::StackGuard guard(L);
        luadetail::CheckStack(L, 3);
        lua_pushglobaltable(L);
        luadetail::PushThunk(L, luadetail::MakeThunk(std::move(function)), name);
        lua_setfield(L, -2, name.c_str());
    }

    // The global function `name` as a typed callable; empty when the global is missing or not a
    // function. Looked up anew on every call of GetFunction.
    template <typename Sig>
    std::function<Sig> GetFunction(const std::string& name) const {
        LuaRef value = Global().Get<LuaRef>(name);
        if (!value.IsFunction()) return {};
        return LuaFunctor<Sig>{value};
    }

    // What the global `name` holds, as an identity: the same pointer while it holds the same function,
    // null when it holds no function. Cheaper than GetFunction, to tell when a bound function is stale.
    const void* GlobalFunctionIdentity(const char* name) const;

    // A routine driven by a Lua function (run as a new coroutine) or a suspended coroutine.
    Routine MakeRoutine(const LuaRef& function);

    // Housekeeping that scripts may call once per frame: a full garbage collection.
    void Tick();
    // Kilobytes in use by the interpreter.
    double MemoryKilobytes() const;
    // Tests: other ceilings.
    void SetInstructionBudget(int64_t instructions) { life_->instructionBudget = instructions; }
    void SetMemoryLimit(size_t bytes);

    // ---- binding internals (LuaClass, LuaEnum and the conversions use these) ----
    const std::shared_ptr<luadetail::Life>& life() const { return life_; }
    luadetail::ClassInfo* FindClass(std::type_index type) const;
    luadetail::ClassInfo& AddClass(std::type_index type, const std::string& name);
    // The exported class of the object's own type, else the most derived exported class it is an
    // instance of; null when none is.
    const luadetail::ClassInfo* ClassOfObject(Object* object) const;
    const luadetail::EnumInfo* FindEnum(std::type_index type) const;
    luadetail::EnumInfo& AddEnum(std::type_index type, const std::string& name);

  private:
    lua_State* Main() const;
    void OpenLibraries();
    void ExportRoutineInstructions();

    // What the allocator has handed out, and its ceiling; outlives the interpreter.
    struct Memory {
        size_t used = 0;
        size_t limit = DefaultMemoryLimit;
    };
    static void* Allocate(void* memory, void* block, size_t oldSize, size_t newSize);

    std::unique_ptr<Memory> memory_ = std::make_unique<Memory>();
    std::shared_ptr<luadetail::Life> life_;
    std::string warning_;  // a warning whose pieces are still arriving
    std::unordered_map<std::type_index, std::unique_ptr<luadetail::ClassInfo>> classes_;
    std::unordered_map<std::type_index, luadetail::EnumInfo> enums_;
};

}  // namespace engine
