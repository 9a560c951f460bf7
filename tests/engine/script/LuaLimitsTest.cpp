// A runaway script raises an error instead of hanging or exhausting the game: every call from C++
// runs under an instruction budget, the state under a memory ceiling.
#include <gtest/gtest.h>
#include <atomic>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Runtime.h"
#include "engine/script/LuaState.h"

#include <lua.hpp>
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::LuaError;
using engine::LuaState;

// Runs script and expects it to fail with a message holding `expected`.
void ExpectError(LuaState& lua, const char* script, const char* expected) {
    // Only LuaError is caught. ADD_FAILURE records a failure without throwing, so a script that
    // ends normally is reported and the caller goes on to its next script; any other exception
    // type leaves this helper.
    try {
        lua.DoString(script);
        ADD_FAILURE() << "no error: " << script;
    } catch (const LuaError& e) {
        EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << script << ": " << e.what();
    }
}

// Measures on the steady clock, so a change of the system time can't distort the result. The limit
// is checked by the caller after run has returned: a script that really hung would hang the test
// here instead of failing it.
double SecondsOf(const std::function<void()>& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(LuaLimits, AnEndlessLoopRaisesWithinASecondEvenUnderPcall) {
    LuaState lua;
    // One state serves all the scripts, so each failure must leave it usable for the next. The
    // third script catches errors and loops again, the fourth nests pcall through recursion, and
    // the last spins inside a coroutine: the error has to get past each of these to reach C++.
    for (const char* script : {
             "while true do end",
             "local n = 0 repeat n = n + 1 until false",
             "while true do pcall(function() while true do end end) end",
             "local f f = function() pcall(f) while true do end end f()",
             "local co = coroutine.wrap(function() while true do end end) co()",
         }) {
        EXPECT_LT(SecondsOf([&] { ExpectError(lua, script, "instruction budget"); }), 1.0) << script;
    }
    // Each call starts a fresh budget; ordinary work is far below it.
    EXPECT_EQ(lua.DoString("local n = 0 for i = 1, 1000000 do n = n + i end return n")[0].As<int64_t>(),
              500000500000);
    // GetFunction is a second way into Lua besides DoString and needs the same budget. Sum is
    // called right after Spin has used its budget up, so it returns 5 only if the next call begins
    // with a full one.
    lua.DoString("function Spin() while true do end end function Sum(a, b) return a + b end");
    EXPECT_THROW(lua.GetFunction<void()>("Spin")(), LuaError);
    EXPECT_EQ(lua.GetFunction<int(int, int)>("Sum")(2, 3), 5);
}

// Backtracking patterns fail with a script error well within a second, under pcall too.
TEST(LuaLimits, ACostlyPatternRaisesWithinASecond) {
    LuaState lua;
    // The subjects hold no b, so a match fails only after all ways to share out the letters are
    // tried. With 36 letters and eight lazy items that is C(44, 8) = 177232627 ways from the first
    // position alone. This work happens inside one library call, where Lua's instruction count
    // does not advance, hence a separate step budget with its own message.
    for (const char* script : {
             R"(return ("a"):rep(36):find(("a-"):rep(8) .. "b"))",
             R"(return ("a"):rep(60):match(("a*"):rep(30) .. "b"))",
             R"(for w in ("a"):rep(40):gmatch(("a-"):rep(10) .. "b") do end)",
             R"(return (("a"):rep(40):gsub(("a?"):rep(20) .. ("a"):rep(20) .. "b", "x")))",
             R"(local ok = pcall(string.find, ("a"):rep(36), ("a-"):rep(8) .. "b")
                return ("a"):rep(36):find(("a-"):rep(8) .. "b"))",
         }) {
        EXPECT_LT(SecondsOf([&] { ExpectError(lua, script, "step budget"); }), 1.0) << script;
    }
}

// The bounded matcher gives what the Lua library's own gives.
TEST(LuaLimits, PatternsMatchAsTheLuaLibrarysDo) {
    // Each call goes through pcall and adds its results and a closing '|' to out. select('#') and
    // r.n keep nil results, which a plain length could drop. Malformed patterns such as '[' and
    // '%' are there to compare error texts; a leading source position is cut off because it may
    // differ between the two states. The final gmatch passes its iterator to try, which calls it
    // once, from position 2 of 'abc'.
    const char* dump = R"(
        local out = {}
        local function put(...) local n = select('#', ...) for i = 1, n do out[#out + 1] = tostring((select(i, ...))) end out[#out + 1] = '|' end
        local function try(f, ...) local r = table.pack(pcall(f, ...)) if r[1] then put(table.unpack(r, 2, r.n)) else put('error', (r[2]:gsub('^.-:%d+: ', ''))) end end
        local subjects = {'', 'hello world', '  key = value  ', 'a,b,,c', 'THE (quick) fox', 'aaa', '[x]%y', 'f(a(b)c)d', 'x\0y'}
        local patterns = {'', '^', '$', 'o', 'l+', 'l*', 'l-o', 'o?', '^h', 'd$', '^%s*(.-)%s*$', '(%w+)', '%a+', '[%w_]+',
            '[^,]*', '[a-c]', '[]]', '[^%s]+', '%((%w+)%)', '%b()', '%f[%w]%w+', '()o()', '(l)(l)', '(a)%1', '%.', '.-',
            '[%]]', 'x%zy', '[', '(', ')', '%', '%g', '(()', '[a-]', '%1', '%bx', '%f'}
        for _, s in ipairs(subjects) do
            for _, p in ipairs(patterns) do
                try(string.find, s, p)
                try(string.find, s, p, 3)
                try(string.find, s, p, -4, true)
                try(string.match, s, p)
                try(string.gsub, s, p, '<%0>')
                try(string.gsub, s, p, function(c) return c == 'l' and 'L' or nil end, 2)
                try(function() local r = {} for a, b in s:gmatch(p) do r[#r + 1] = tostring(a) .. '/' .. tostring(b) end return table.concat(r, ',') end)
            end
        end
        try(string.gsub, 'abc', '%w', {a = 1, b = true})
        try(string.gsub, 'abc', '%w', '%2')
        try(string.gsub, 'abc', '%w', '%x')
        try(string.gsub, 'abc', '(%w)', '%1%%')
        try(string.gmatch('abc', '.', 2))
        return table.concat(out, ' ')
    )";
    LuaState lua;
    std::string ours = lua.DoString(dump)[0].As<std::string>();
    // This state comes straight from the Lua library with its own string functions, so it serves
    // as the reference for the same dump.
    lua_State* stock = luaL_newstate();
    luaL_openlibs(stock);
    ASSERT_EQ(luaL_dostring(stock, dump), LUA_OK) << lua_tostring(stock, -1);
    // The length is needed because the subject 'x\0y' can put zero bytes into the results, where a
    // C string would end early. The text belongs to the Lua state, so it is copied before
    // lua_close frees it.
    size_t size = 0;
    const char* text = lua_tolstring(stock, -1, &size);
    std::string library(text, size);
    lua_close(stock);
    // Compared result by result, so that a difference names the first call that differs.
    auto split = [](const std::string& text) {
        std::vector<std::string> parts;
        // Without a further separator, find gives npos, end becomes the text's size, and start
        // moves past it, which ends the loop after the last part.
        for (size_t start = 0, end; start <= text.size(); start = end + 3) {
            end = std::min(text.find(" | ", start), text.size());
            parts.push_back(text.substr(start, end - start));
        }
        return parts;
    };
    auto a = split(ours);
    auto b = split(library);
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(a[i], b[i]) << "result " << i << " after: " << (i > 0 ? a[i - 1] : "");
    // The loop stops at the shorter list, so results missing from the end of one side show up only
    // here.
    EXPECT_EQ(a.size(), b.size());
}

// SIGTERM in the middle of a script call that no budget would end soon: the call fails at once and
// the main loop ends within a second.
TEST(LuaLimits, ATerminationSignalEndsALongScriptCallAndTheLoop) {
    LuaState lua;
    // 2^50 is about 1.1e15 instructions, roughly 13 days at a billion a second, so only the signal
    // can end the calls below.
    lua.SetInstructionBudget(int64_t{1} << 50);
    // Spin keeps the interpreter busy, while Match spends nearly all its time inside the pattern
    // matcher: one find tries C(29, 5) = 118755 splits from the first position before it moves on.
    // The stop has to be noticed in both places.
    lua.DoString(R"(
        function Spin() while true do end end
        function Match() while true do ("a"):rep(24):find(("a-"):rep(5) .. "b") end end
    )");
    for (const char* function : {"Spin", "Match"}) {
        SCOPED_TRACE(function);
        engine::Runtime runtime;
        std::string error;
        bool called = false;
        // The signal comes once the call runs (the loop has its handler by then), and the stop is
        // timed from the signal.
        std::atomic<bool> entered{false};
        std::atomic<std::chrono::steady_clock::rep> raisedAt{0};
        // The hook runs in each frame, and called limits the script to the first. entered is set
        // before the call because the call returns only after the signal, and the signaller waits
        // for entered: set afterwards, each would wait for the other.
        runtime.AddHook(engine::FramePhase::Input, [&] {
            if (called) return;
            called = true;
            entered = true;
            try {
                lua.GetFunction<void()>(function)();
            } catch (const LuaError& e) {
                error = e.what();
            }
        });
        std::thread signaller([&] {
            while (!entered)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // Stored before the signal is raised, so the time is there whenever the loop stops
            // because of it.
            raisedAt = std::chrono::steady_clock::now().time_since_epoch().count();
            // On POSIX systems raise delivers to the calling thread, so the handler runs here and
            // not on the thread that is busy in Lua. The script can learn of it only through state
            // the two threads share.
            std::raise(SIGTERM);
        });
        // The end time is taken before join, so waiting for the signaller is not counted.
        engine::RunMainLoop(runtime, {});
        const auto stopped = std::chrono::steady_clock::now();
        signaller.join();
        const std::chrono::steady_clock::time_point raised{
            std::chrono::steady_clock::duration(raisedAt.load())};
        EXPECT_LT(std::chrono::duration<double>(stopped - raised).count(), 1.0);
        EXPECT_NE(error.find("the program is stopping"), std::string::npos) << error;
    }
}

TEST(LuaLimits, AScriptThatEatsMemoryRaisesAndTheStateStaysUsable) {
    LuaState lua;
    lua.SetMemoryLimit(32 * 1024 * 1024);
    // The scripts reach the ceiling in three ways: many small strings kept in a table, one string
    // that doubles and would be 32 MiB after 25 steps, and a single request for 1 GiB.
    for (const char* script : {
             "local t = {} while true do t[#t + 1] = string.rep('x', 4096) .. #t end",
             "local s = 'x' while true do s = s .. s end",
             "return string.rep('x', 1 << 30)",
         }) {
        ExpectError(lua, script, "not enough memory");
        // The failed script's values are garbage by now. Tick collects them, so that the next
        // script starts with room and the reading below shows what is still held.
        lua.Tick();
        EXPECT_LT(lua.MemoryKilobytes(), 32 * 1024.0) << script;
    }
    EXPECT_EQ(lua.DoString("return #string.rep('ab', 1000)")[0].As<int>(), 2000);
}

// Adds nothing to Behaviour; it is there to have a component on which a routine can be started.
class Host : public engine::Behaviour {};

class LuaLimitsRoutine : public test::EngineTest {};

TEST_F(LuaLimitsRoutine, ARoutineStepThatNeverYieldsEndsTheRoutineLogged) {
    LuaState lua;
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    // The first yield moves the endless loop out of StartCoroutine and into a frame. steps is
    // raised just before the loop, so a value of 1 shows that the second step was entered, and
    // entered once.
    lua.DoString("steps = 0 function Runaway() coroutine.yield() steps = steps + 1 while true do end end");
    test::LogCapture log;
    host->StartCoroutine(lua.MakeRoutine(lua.GetGlobal<engine::LuaRef>("Runaway")));
    // The first frame resumes the routine and uses up its budget. The other two would resume it
    // again if it were still registered.
    double seconds = SecondsOf([&] { Frames(3); });
    EXPECT_LT(seconds, 1.0);
    EXPECT_EQ(lua.GetGlobal<int>("steps"), 1);
    EXPECT_TRUE(log.Contains("instruction budget"));
    EXPECT_EQ(runtime->routines().RunningCount(), 0u);
}

}  // namespace
