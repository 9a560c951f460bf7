/*
 * Runs a Lua interpreter under a memory ceiling and an instruction budget, and keeps the table of
 * C++ types exported to it. The constructor creates the state on a counting allocator, hangs the
 * instruction hook on the main thread, trims the standard libraries and exports the wait types.
 * Module text then comes in through AddSearcher, and chunks run through DoString. The allocator,
 * the hook and the entry points share the Memory and Life records, so limits and disposal are seen
 * by each of them. Dispose waits while a call into Lua is active, and once the state is closed its
 * pointer in Life is null.
 */
#include "engine/script/LuaState.h"

#include <cstdlib>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaPatterns.h"

namespace engine {
namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr const char* kSearcherMetatable = "engine.searcher";
// Instructions between two looks at the budget.
constexpr int kHookInterval = 10000;
// A call that has run this many instructions stops when the program is asked to stop.
constexpr int64_t kStopAfterInstructions = 1'000'000;

// Lives inside a Lua userdata, so Lua owns the memory and SearcherGc has to end the C++ members.
struct SearcherBox {
    LuaState::ModuleSearcher searcher;
    std::string origin;
};

// Only reached by an error outside any protected call; leaves Lua through a C++ exception.
int Panic(lua_State* L) {
    // lua_tostring gives null when the error value is neither a string nor a number, for example a
    // table.
    const char* message = lua_tostring(L, -1);
    throw LuaError(std::string("unprotected Lua error: ") + (message ? message : "(no message)"));
}

// Lua may deliver one warning in several pieces; they gather in the buffer until a piece arrives
// with toBeContinued at zero. A later piece that begins with '@' is ordinary text, because the
// buffer is no longer empty.
void Warn(void* buffer, const char* message, int toBeContinued) {
    auto& text = *static_cast<std::string*>(buffer);
    // A whole message starting with '@' is a control message ("@on", "@off").
    if (text.empty() && !toBeContinued && message[0] == '@') return;
    text += message;
    if (toBeContinued) return;
    Log::Warning("Lua warning: " + text);
    text.clear();
}

int Print(lua_State* L) {
    int count = lua_gettop(L);
    std::string line;
    for (int i = 1; i <= count; ++i) {
        size_t size = 0;
        // luaL_tolstring honours __tostring and pushes its result, so each turn must copy the
        // piece and then pop it. The explicit size keeps embedded zero bytes. print(1, nil) logs
        // "1", a tab and "nil".
        const char* piece = luaL_tolstring(L, i, &size);
        if (i > 1) line += '\t';
        line.append(piece, size);
        lua_pop(L, 1);
    }
    Log::Info(line);
    return 0;
}

// load(chunk, chunkname, mode, env) with the mode forced to text: binary chunks are refused.
int LoadText(lua_State* L) {
    // Pads only up to the mode slot. A fourth argument is kept if given but never invented,
    // because load treats an explicit nil env differently from an absent one. load(s) becomes
    // load(s, nil, "t").
    if (lua_gettop(L) < 3) lua_settop(L, 3);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    // The real load is the closure's upvalue; it has to sit below the arguments for lua_call. With
    // three arguments the stack then holds four values, so the argument count is 4 - 1 = 3. Both
    // results of a failed load, nil and the message, pass through.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

int IsNull(lua_State* L) {
    bool null = lua_isnoneornil(L, 1);
    // A boxed value that has no life record counts as not null; one with a record is null once the
    // record's object pointer has been cleared.
    if (luadetail::Box* box = luadetail::ToBox(L, 1)) null = box->life && !box->life->object;
    lua_pushboolean(L, null ? 1 : 0);
    return 1;
}

int SearcherGc(lua_State* L) {
    // Runs the destructor only: the memory belongs to the userdata and Lua frees it.
    static_cast<SearcherBox*>(lua_touserdata(L, 1))->~SearcherBox();
    return 0;
}

int SearcherEntry(lua_State* L) {
    auto* box = static_cast<SearcherBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    std::string name = luaL_checkstring(L, 1);
    std::optional<std::string> text;
    std::string error;
    // The searcher is C++ code and may throw. The exception is turned into text here and raised as
    // a Lua error after the handler has ended, so it does not travel through Lua's own frames.
    try {
        text = box->searcher(name);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty())
        return luaL_error(L, "error searching module '%s' in %s: %s", name.c_str(), box->origin.c_str(),
                          error.c_str());
    // Returning a string instead of a loader tells require to go on to the next searcher and to
    // add this text to its final message if none succeeds.
    if (!text) {
        lua_pushfstring(L, "no module '%s' in %s", name.c_str(), box->origin.c_str());
        return 1;
    }
    std::string_view chunk = *text;
    // luaL_loadbufferx does not skip a byte order mark, and the parser would reject it as a stray
    // symbol.
    if (chunk.starts_with(kBom)) chunk.remove_prefix(kBom.size());
    // The leading '@' makes Lua show the rest as a file name, so an error in module a.b reads
    // "a.b:3: ...".
    std::string chunkName = "@" + name;
    if (luaL_loadbufferx(L, chunk.data(), chunk.size(), chunkName.c_str(), "t") != LUA_OK)
        return luaL_error(L, "error loading module '%s' from %s:\n\t%s", name.c_str(), box->origin.c_str(),
                          lua_tostring(L, -1));
    // The second result is the loader data: require passes it to the chunk after the module name.
    lua_pushstring(L, name.c_str());
    return 2;
}

// Counts the instructions of the current call from C++. Past the budget it raises an error, and from then
// on raises one at every instruction, so that a script catching it with pcall cannot run on.
void CountInstructions(lua_State* L, lua_Debug*) {
    auto& life = *luadetail::LifeOf(L);
    if (life.depth == 0) return;  // finalisers while the state closes
    // Adds the thread's current interval, so the sum stays right whether the hook fires every
    // 10,000 instructions or every single one. With a budget of 20,000,000 and a count from zero,
    // the 2,000th firing only reaches the budget and the 2,001st raises the error.
    life.instructions += lua_gethookcount(L);
    if (life.instructions > life.instructionBudget) {
        lua_sethook(L, CountInstructions, LUA_MASKCOUNT, 1);
        luaL_error(L, "the script ran past its instruction budget (%I instructions in one call)",
                   static_cast<lua_Integer>(life.instructionBudget));
    }
    // Only a long call ends early: a short one (a wallet operation) is left to finish its work.
    if (life.instructions >= kStopAfterInstructions && StopSignalled()) {
        lua_sethook(L, CountInstructions, LUA_MASKCOUNT, 1);
        luaL_error(L, "the script was stopped: the program is stopping");
    }
    // Reached when neither limit applies. A thread left at an interval of 1 by an earlier error
    // returns to the normal one here; otherwise it would pay for a hook at each instruction.
    if (lua_gethookcount(L) != kHookInterval) lua_sethook(L, CountInstructions, LUA_MASKCOUNT, kHookInterval);
}

void Require(lua_State* L, const char* name, lua_CFunction open) {
    // The 1 also stores the library as a global. luaL_requiref leaves a copy of the module on the
    // stack, which the pop removes.
    luaL_requiref(L, name, open, 1);
    lua_pop(L, 1);
}

void SetRaw(lua_State* L, int table, const char* key) {
    // A relative index must be made absolute before the key is pushed: with five values on the
    // stack, -2 means slot 4 now but slot 5 after the push. The value to store is expected on top
    // and is consumed.
    table = lua_absindex(L, table);
    lua_pushstring(L, key);
    lua_insert(L, -2);
    lua_rawset(L, table);
}
}  // namespace

void* LuaState::Allocate(void* memory, void* block, size_t oldSize, size_t newSize) {
    auto& m = *static_cast<Memory*>(memory);
    size_t old = block ? oldSize : 0;  // without a block, oldSize names the kind of object
    if (newSize == 0) {
        std::free(block);
        m.used -= old;
        return nullptr;
    }
    // Only growth is checked, so shrinking still works when the limit has been set below current
    // use. With used 90, limit 100 and a block going from 10 to 25, 90 - 10 + 25 = 105 is refused;
    // the old block and the count stay as they were.
    if (newSize > old && m.used - old + newSize > m.limit) return nullptr;  // Lua raises "not enough memory"
    void* grown = std::realloc(block, newSize);
    if (grown) m.used = m.used - old + newSize;
    return grown;
}

void LuaState::SetMemoryLimit(size_t bytes) {
    // Lowering the limit frees nothing by itself; it shows at the next allocation that grows. Lua
    // then tries an emergency collection before it raises the memory error.
    memory_->limit = bytes;
}

LuaState::LuaState() : life_(std::make_shared<luadetail::Life>()) {
    lua_State* L = lua_newstate(Allocate, memory_.get());
    if (!L) throw LuaError("cannot create a Lua state");
    *static_cast<LuaState**>(lua_getextraspace(L)) = this;
    // The Life fields must be filled before OpenLibraries, which takes its state pointer from
    // there. The extra space set just above is copied into each new coroutine, so the owner can be
    // found from any thread.
    life_->L = L;
    life_->state = this;
    life_->instructionBudget = DefaultInstructionBudget;
    // Threads made later take the hook over from the main thread.
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, kHookInterval);
    lua_atpanic(L, Panic);
    lua_setwarnf(L, Warn, &warning_);
    OpenLibraries();
    ExportRoutineInstructions();
}

LuaState::~LuaState() {
    Dispose();
}

void LuaState::Dispose() {
    lua_State* L = life_->L;
    if (!L) return;
    if (life_->depth > 0) {
        // Asked from inside a call into Lua (a script disposing its own state).
        life_->disposeRequested = true;
        return;
    }
    // Cleared before lua_close, so finalisers that run during the close already find the state
    // disposed, and a nested Dispose returns at once. The class and enum records are dropped only
    // after the close, since finalisers may still refer to them.
    life_->L = nullptr;
    life_->pendingUnrefs.clear();
    lua_close(L);
    classes_.clear();
    enums_.clear();
}

lua_State* LuaState::Main() const {
    return luadetail::MainThread(life_);
}

void LuaState::OpenLibraries() {
    lua_State* L = life_->L;
    luadetail::StackGuard guard(L);
    Require(L, LUA_GNAME, luaopen_base);
    Require(L, LUA_LOADLIBNAME, luaopen_package);
    Require(L, LUA_COLIBNAME, luaopen_coroutine);
    Require(L, LUA_TABLIBNAME, luaopen_table);
    Require(L, LUA_STRLIBNAME, luaopen_string);
    // Comes after the string library, whose table must exist by then.
    luapatterns::Install(L);
    Require(L, LUA_MATHLIBNAME, luaopen_math);
    Require(L, LUA_UTF8LIBNAME, luaopen_utf8);

    lua_pushglobaltable(L);
    int globals = lua_gettop(L);
    for (const char* name : {"dofile", "loadfile"}) {
        lua_pushnil(L);
        SetRaw(L, globals, name);
    }
    lua_pushcfunction(L, Print);
    SetRaw(L, globals, "print");
    lua_pushcfunction(L, IsNull);
    SetRaw(L, globals, "IsNull");
    // Fetches the original load before the global is replaced, and keeps it as LoadText's upvalue.
    lua_pushstring(L, "load");
    lua_rawget(L, globals);
    lua_pushcclosure(L, LoadText, 1);
    SetRaw(L, globals, "load");

    // os: the clock and calendar only.
    luaL_requiref(L, LUA_OSLIBNAME, luaopen_os, 0);
    int fullOs = lua_gettop(L);
    lua_newtable(L);
    for (const char* name : {"time", "clock", "date"}) {
        lua_pushstring(L, name);
        lua_rawget(L, fullOs);
        SetRaw(L, -2, name);
    }
    lua_pushvalue(L, -1);
    SetRaw(L, globals, LUA_OSLIBNAME);
    // luaL_requiref has also recorded the full os table in package.loaded. Without this
    // replacement, require("os") would hand it out although the global is the reduced one.
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_pushvalue(L, -2);
    SetRaw(L, -2, LUA_OSLIBNAME);

    // require: package.preload and the searchers added later; nothing from files.
    lua_pushstring(L, LUA_LOADLIBNAME);
    lua_rawget(L, globals);
    int package = lua_gettop(L);
    for (const char* name : {"loadlib", "searchpath"}) {
        lua_pushnil(L);
        SetRaw(L, package, name);
    }
    for (const char* name : {"path", "cpath"}) {
        lua_pushliteral(L, "");
        SetRaw(L, package, name);
    }
    lua_pushstring(L, "searchers");
    lua_rawget(L, package);
    // Slot 1 is the package.preload searcher and stays. Going from the end down leaves no holes,
    // so the length is 1 afterwards and the first AddSearcher fills slot 2.
    for (lua_Integer i = static_cast<lua_Integer>(lua_rawlen(L, -1)); i > 1; --i) {
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
    }
}

void LuaState::ExportRoutineInstructions() {
    LuaClass<WaitForSeconds>(*this, "WaitForSeconds")
        .Constructor<float>()
        .Field("seconds", &WaitForSeconds::seconds);
    LuaClass<WaitForSecondsRealtime>(*this, "WaitForSecondsRealtime")
        .Constructor<float>()
        .Field("seconds", &WaitForSecondsRealtime::seconds);
    LuaClass<NextFrame>(*this, "NextFrame").Constructor<>();
    LuaClass<WaitForEndOfFrame>(*this, "WaitForEndOfFrame").Constructor<>();
    LuaClass<WaitForFixedUpdate>(*this, "WaitForFixedUpdate").Constructor<>();
    // The condition is a Lua function in the script and arrives as a std::function<bool()>.
    LuaClass<WaitUntil>(*this, "WaitUntil").Constructor<std::function<bool()>>();
    LuaClass<WaitWhile>(*this, "WaitWhile").Constructor<std::function<bool()>>();
}

void LuaState::AddSearcher(ModuleSearcher searcher, std::string origin) {
    lua_State* L = Main();
    luadetail::StackGuard guard(L);
    luadetail::CheckStack(L, 4);
    lua_pushglobaltable(L);
    lua_pushstring(L, LUA_LOADLIBNAME);
    lua_rawget(L, -2);
    lua_pushstring(L, "searchers");
    lua_rawget(L, -2);
    if (!lua_istable(L, -1)) throw LuaError("package.searchers is missing");
    void* memory = lua_newuserdatauv(L, sizeof(SearcherBox), 0);
    new (memory) SearcherBox{std::move(searcher), std::move(origin)};
    // Creates the metatable on the first call only; later calls get the registered one pushed,
    // with its __gc already set.
    if (luaL_newmetatable(L, kSearcherMetatable)) {
        lua_pushcfunction(L, SearcherGc);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    lua_pushcclosure(L, SearcherEntry, 1);
    // The closure is on top, so the table is at -2. Appending means searchers are asked in the
    // order they were added, and the first that returns a loader wins.
    lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
}

std::vector<LuaRef> LuaState::DoString(std::string_view text, const std::string& chunkName) {
    lua_State* L = Main();
    // Declared before the stack guard and so destroyed after it: the stack is restored while the
    // state is still open, even if the script asked for Dispose.
    luadetail::CallScope scope(life_);
    luadetail::StackGuard guard(L);
    luadetail::CheckStack(L, 2);
    int base = lua_gettop(L);
    if (luaL_loadbufferx(L, text.data(), text.size(), chunkName.c_str(), "t") != LUA_OK) {
        const char* message = lua_tostring(L, -1);
        throw LuaError(message ? message : "cannot load the chunk");
    }
    luadetail::ProtectedCall(L, 0, LUA_MULTRET);
    std::vector<LuaRef> results;
    // The call replaces the chunk with its results, which therefore start just above base. "return
    // 1, 2" on an empty stack gives slots 1 and 2. They become references before the guard
    // unwinds.
    for (int i = base + 1; i <= lua_gettop(L); ++i)
        results.emplace_back(L, i);
    return results;
}

LuaRef LuaState::Global() const {
    lua_State* L = Main();
    luadetail::CheckStack(L, 1);
    lua_pushglobaltable(L);
    LuaRef globals(L, -1);
    lua_pop(L, 1);
    return globals;
}

const void* LuaState::GlobalFunctionIdentity(const char* name) const {
    lua_State* L = Main();
    luadetail::StackGuard guard(L);
    luadetail::CheckStack(L, 2);
    lua_pushglobaltable(L);
    lua_pushstring(L, name);
    // The raw read runs no script code, so a global supplied only by an __index metamethod counts
    // as missing.
    lua_rawget(L, -2);
    return lua_isfunction(L, -1) ? lua_topointer(L, -1) : nullptr;
}

Routine LuaState::MakeRoutine(const LuaRef& function) {
    lua_State* L = Main();
    luadetail::StackGuard guard(L);
    luadetail::CheckStack(L, 1);
    function.Push(L);
    return luadetail::MakeRoutine(L, -1);
}

void LuaState::Tick() {
    lua_State* L = Main();
    luadetail::CallScope scope(life_);
    // References waiting for release go first, so that what they held can be collected in this
    // same pass. The scope is needed because __gc functions may run script code during the
    // collection.
    luadetail::FlushUnrefs(*life_);
    lua_gc(L, LUA_GCCOLLECT);
}

double LuaState::MemoryKilobytes() const {
    lua_State* L = Main();
    // Lua reports whole kilobytes and the remaining bytes separately: 2,560 bytes give 2 + 512 /
    // 1024 = 2.5.
    return lua_gc(L, LUA_GCCOUNT) + lua_gc(L, LUA_GCCOUNTB) / 1024.0;
}

luadetail::ClassInfo* LuaState::FindClass(std::type_index type) const {
    auto it = classes_.find(type);
    return it == classes_.end() ? nullptr : it->second.get();
}

const luadetail::ClassInfo* LuaState::ClassOfObject(Object* object) const {
    // typeid looks at the dynamic type, so object must not be null. An exact match avoids the scan
    // below.
    if (const auto* exact = FindClass(typeid(*object))) return exact;
    const luadetail::ClassInfo* best = nullptr;
    int bestDepth = -1;
    for (const auto& [type, info] : classes_) {
        if (!info->isObject || !info->fromObject(object)) continue;
        // Depth is the number of exported bases above a class: one with two bases beats one with a
        // single base. Starting best at -1 lets a class without bases win. Equal depths keep
        // whichever the unordered map yields first.
        int depth = 0;
        for (const auto* c = info->base; c; c = c->base)
            ++depth;
        if (depth > bestDepth) {
            best = info.get();
            bestDepth = depth;
        }
    }
    return best;
}

luadetail::ClassInfo& LuaState::AddClass(std::type_index type, const std::string& name) {
    // The first registration wins; a later call with another name gets the existing record
    // unchanged.
    if (auto* existing = FindClass(type)) return *existing;
    lua_State* L = Main();
    auto info = std::make_unique<luadetail::ClassInfo>();
    info->name = name;
    info->type = type;
    // The record enters the map only after its tables exist, so a failure here leaves no
    // half-built class behind.
    luadetail::CreateClassTables(L, *info);
    auto& slot = classes_[type];
    slot = std::move(info);
    return *slot;
}

const luadetail::EnumInfo* LuaState::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

luadetail::EnumInfo& LuaState::AddEnum(std::type_index type, const std::string& name) {
    if (auto it = enums_.find(type); it != enums_.end()) return it->second;
    lua_State* L = Main();
    luadetail::EnumInfo info;
    info.name = name;
    luadetail::CreateEnumTable(L, info);
    // References to map elements survive rehashing, so the returned one stays valid as more enums
    // are added.
    return enums_.emplace(type, std::move(info)).first->second;
}

}  // namespace engine
