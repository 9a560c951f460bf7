// The script environment: libraries, module searchers, chunks, globals and typed calls.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/script/LuaState.h"

namespace {

using engine::LuaError;
using engine::LuaRef;
using engine::LuaState;

TEST(LuaState, OnlyTheRestrictedLibrariesArePresent) {
    LuaState lua;
    // Each expression must be nil.
    const char* absent[] = {
        "io",     "os.execute", "os.remove",       "os.rename",          "os.getenv",         "os.exit",
        "dofile", "loadfile",   "package.loadlib", "package.searchpath", "package.loaded.io", "debug"};
    // The lookup runs as a script, so it sees what a script would see. The entries under os and
    // package rely on those tables being present, as indexing nil would raise an error.
    // package.loaded.io covers the way round a missing global.
    for (const char* expression : absent) {
        auto result = lua.DoString(std::string("return ") + expression);
        EXPECT_TRUE(result.empty() || result[0].IsNil()) << expression;
    }
    // Nearly all of these are calls, so a function that is present but does not work fails too.
    const char* present[] = {"os.time()",
                             "os.clock()",
                             "os.date('%Y')",
                             "string.format('%d', 1)",
                             "table.concat({1, 2})",
                             "math.floor(1.5)",
                             "utf8.char(72)",
                             "coroutine.create(print)",
                             "require"};
    for (const char* expression : present) {
        auto result = lua.DoString(std::string("return ") + expression);
        ASSERT_EQ(result.size(), 1u) << expression;
        EXPECT_FALSE(result[0].IsNil()) << expression;
    }
    // Only package.preload is left among the searchers, and os in package.loaded is the small one.
    EXPECT_EQ(lua.DoString("return #package.searchers")[0].As<int>(), 1);
    // require returns what package.loaded holds, so replacing only the global os would still hand
    // out the full library here.
    EXPECT_TRUE(lua.DoString("return require('os').execute")[0].IsNil());
}

TEST(LuaState, LoadTakesTextChunksOnly) {
    LuaState lua;
    auto text = lua.DoString("return load('return 1 + 1')()");
    EXPECT_EQ(text[0].As<int>(), 2);
    // string.dump gives a precompiled chunk. load reports a refusal by returning nil and a message
    // instead of raising, which is why two results are expected.
    auto binary = lua.DoString("return load(string.dump(function() return 1 end))");
    ASSERT_EQ(binary.size(), 2u);
    EXPECT_TRUE(binary[0].IsNil());
    EXPECT_NE(binary[1].As<std::string>().find("binary"), std::string::npos);
}

TEST(LuaState, SearcherGetsDottedNamesWholeAndModulesLoadOnce) {
    LuaState lua;
    std::vector<std::string> asked;
    lua.AddSearcher(
        [&](const std::string& name) -> std::optional<std::string> {
            // Records each request as it arrives, which shows that the dot is not turned into a
            // path separator and how often the searcher is asked.
            asked.push_back(name);
            // The source starts with a UTF-8 byte order mark, which Lua's compiler rejects in a
            // chunk loaded from memory, so it has to be removed first. The literal is split
            // because c is a hexadecimal digit: joined to the text, \xBF would run on into count.
            if (name == "a.b")
                return "\xEF\xBB\xBF"
                       "count = (count or 0) + 1 return { value = 5 }";
            return std::nullopt;
        },
        "Lua/ resources");
    EXPECT_EQ(lua.DoString("return require('a.b').value")[0].As<int>(), 5);
    // The second require is answered from package.loaded: the searcher is not asked again and the
    // chunk does not run again, so count stays at 1.
    lua.DoString("require('a.b')");
    EXPECT_EQ(asked, std::vector<std::string>{"a.b"});
    EXPECT_EQ(lua.GetGlobal<int>("count"), 1);
}

TEST(LuaState, RequireOfAMissingModuleRaisesWithTheSearchersMessage) {
    LuaState lua;
    // Returning nullopt means not found and lets require go on to its error. The second argument
    // is the label that the message uses for this source, as in "in Lua/ resources".
    lua.AddSearcher([](const std::string&) { return std::nullopt; }, "Lua/ resources");
    try {
        lua.DoString("require('missing.one')");
        FAIL() << "require of a missing module must raise";
    } catch (const LuaError& e) {
        EXPECT_NE(e.message().find("module 'missing.one' not found"), std::string::npos) << e.message();
        EXPECT_NE(e.message().find("no module 'missing.one' in Lua/ resources"), std::string::npos)
            << e.message();
    }
}

TEST(LuaState, ModuleWithASyntaxErrorRaisesNamingIt) {
    LuaState lua;
    // The module is found but its table is left open, so it fails when compiled. That must be
    // reported as a loading error and not as a missing module.
    lua.AddSearcher([](const std::string&) { return std::optional<std::string>("return {"); });
    try {
        lua.DoString("require('broken')");
        FAIL();
    } catch (const LuaError& e) {
        EXPECT_NE(e.message().find("error loading module 'broken'"), std::string::npos) << e.message();
    }
}

TEST(LuaState, ErrorsCarryMessageAndTraceback) {
    LuaState lua;
    lua.DoString("function Inner() error('boom') end\nfunction Outer() Inner() end", "tools");
    auto outer = lua.GetFunction<void()>("Outer");
    try {
        outer();
        FAIL();
    } catch (const LuaError& e) {
        // message() is the error text alone, while the call stack is kept apart in traceback().
        // The stack has to be recorded before Lua unwinds it, or Inner would no longer be in it.
        EXPECT_EQ(e.message(), "[string \"tools\"]:1: boom");
        EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
        EXPECT_NE(e.traceback().find("Inner"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("boom"), std::string::npos);
    }
    EXPECT_THROW(lua.DoString("this is not lua"), LuaError);
}

TEST(LuaState, TypedCallableOfAMissingGlobalIsNotFoundUntilDefined) {
    LuaState lua;
    // A missing function is no error at lookup: the callable just tests false. The global is
    // looked up by GetFunction, so the test asks again after each definition.
    EXPECT_FALSE(lua.GetFunction<int()>("GetGold"));
    lua.DoString("GetGold = 12");
    EXPECT_FALSE(lua.GetFunction<int()>("GetGold")) << "a global that is not a function is not found";
    lua.DoString("function GetGold() return 40 end");
    auto getGold = lua.GetFunction<int()>("GetGold");
    ASSERT_TRUE(getGold);
    EXPECT_EQ(getGold(), 40);
}

TEST(LuaState, TypedCallablesConvertResults) {
    LuaState lua;
    lua.DoString(R"(
        function Big() return 1 << 40 end
        function Small() return 7 end
        function Float() return 7.9 end
        function Half() return 2.5 end
        function No() return false end
        function Nothing() end
        function Text() return "金币" end
        function Number() return 12 end
        function Names() return {"a", "b", "c"} end
        function Add(a, b) last = a + b end
    )");
    // 1 << 40 needs more than 32 bits, so a conversion that went through int would lose it.
    EXPECT_EQ(lua.GetFunction<int64_t()>("Big")(), int64_t{1} << 40);
    EXPECT_EQ(lua.GetFunction<int()>("Small")(), 7);
    // A float result is cut to 7 and not rounded to 8.
    EXPECT_EQ(lua.GetFunction<int()>("Float")(), 7);
    EXPECT_DOUBLE_EQ(lua.GetFunction<double()>("Half")(), 2.5);
    EXPECT_FALSE(lua.GetFunction<bool()>("No")());
    // No result reads as false for bool and as nullopt for an optional, whereas a plain int has no
    // value to stand for it and throws, as checked below.
    EXPECT_FALSE(lua.GetFunction<bool()>("Nothing")());
    EXPECT_EQ(lua.GetFunction<std::string()>("Text")(), "金币");
    EXPECT_EQ(lua.GetFunction<std::string()>("Number")(), "12");
    EXPECT_EQ(lua.GetFunction<std::optional<std::string>()>("Nothing")(), std::nullopt);
    EXPECT_EQ(lua.GetFunction<std::vector<std::string>()>("Names")(),
              (std::vector<std::string>{"a", "b", "c"}));
    lua.GetFunction<void(int, double)>("Add")(2, 0.5);
    EXPECT_DOUBLE_EQ(lua.GetGlobal<double>("last"), 2.5);
    // An integer result that is missing is an error, not a default.
    EXPECT_THROW(lua.GetFunction<int()>("Nothing")(), LuaError);
    // Small returns a number, and a vector can be read only from a table.
    EXPECT_THROW(lua.GetFunction<std::vector<std::string>()>("Small")(), LuaError);
}

TEST(LuaState, GlobalsReadAndWrite) {
    LuaState lua;
    lua.SetGlobal("gold", 30);
    lua.SetGlobal("name", std::string("cue"));
    lua.SetGlobal("ids", std::vector<int>{3, 4});
    // Lua counts from 1, so ids[2] is the second element, 4, and the sum is 34.
    EXPECT_EQ(lua.DoString("return gold + ids[2]")[0].As<int>(), 34);
    EXPECT_EQ(lua.GetGlobal<std::string>("name"), "cue");
    EXPECT_EQ(lua.GetGlobal<std::optional<int>>("missing"), std::nullopt);
    // The reference stands for the live table of globals and not for a copy: a value set through
    // it is seen by GetGlobal.
    LuaRef globals = lua.Global();
    EXPECT_EQ(globals.Get<int>("gold"), 30);
    globals.Set("gold", 31);
    EXPECT_EQ(lua.GetGlobal<int>("gold"), 31);
    lua.SetFunction("Sum", [](int a, int b) { return a + b; });
    EXPECT_EQ(lua.DoString("return Sum(2, 3)")[0].As<int>(), 5);
}

TEST(LuaState, PrintAndWarnGoToTheEngineLog) {
    LuaState lua;
    std::vector<std::string> lines;
    int id =
        engine::Log::AddListener([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // print joins its arguments with tabs and writes nil as text, while warn joins its pieces with
    // nothing between them. Each call gives one log line.
    lua.DoString("print('gold', 3, nil) warn('low ', 'energy')");
    engine::Log::RemoveListener(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "gold\t3\tnil");
    EXPECT_EQ(lines[1], "Lua warning: low energy");
}

TEST(LuaState, TickCollectsGarbage) {
    LuaState lua;
    // Nothing refers to the table once the statement ends, so its finalizer runs at the next
    // collection. One Tick has to carry that collection through.
    lua.DoString("setmetatable({}, { __gc = function() collected = true end })");
    lua.Tick();
    EXPECT_TRUE(lua.GetGlobal<bool>("collected"));
}

TEST(LuaState, AfterDisposeCallsFailAndHandlesReadNil) {
    LuaState lua;
    lua.DoString("function F() return 1 end value = {}");
    // Both handles are taken while the state is open and outlive it. Afterwards a call through one
    // throws, whereas the plain reference quietly reads nil.
    auto f = lua.GetFunction<int()>("F");
    LuaRef value = lua.GetGlobal<LuaRef>("value");
    lua.Dispose();
    EXPECT_FALSE(lua.IsOpen());
    EXPECT_THROW(lua.DoString("return 1"), LuaError);
    EXPECT_THROW(f(), LuaError);
    EXPECT_TRUE(value.IsNil());
}

TEST(LuaState, AScriptDisposingItsStateClosesItWhenTheOutermostCallReturns) {
    LuaState lua;
    // Dispose is reached from inside a running script. Closing at once would free the stack that
    // Inner and its caller are still using, so the close has to wait until no call is left.
    lua.SetFunction("Dispose", [&] { lua.Dispose(); });
    lua.DoString("function Inner() Dispose() return 1 end");
    // The chunk still runs to its end after Dispose and returns one value, v = 1. The state closes
    // before DoString hands the result over, so the count is 1 but the handle reads nil.
    auto results = lua.DoString("local v = Inner() finished = true return v");
    EXPECT_FALSE(lua.IsOpen());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].IsNil()) << "handles read nil once the state is closed";
}

}  // namespace
