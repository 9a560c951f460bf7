// A runaway script raises an error instead of hanging or exhausting the game: every call from C++
// runs under an instruction budget, the state under a memory ceiling.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/script/LuaState.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::LuaError;
using engine::LuaState;

// Runs script and expects it to fail with a message holding `expected`.
void ExpectError(LuaState& lua, const char* script, const char* expected) {
    try {
        lua.DoString(script);
        ADD_FAILURE() << "no error: " << script;
    } catch (const LuaError& e) {
        EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << script << ": " << e.what();
    }
}

double SecondsOf(const std::function<void()>& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(LuaLimits, AnEndlessLoopRaisesWithinASecondEvenUnderPcall) {
    LuaState lua;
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
    lua.DoString("function Spin() while true do end end function Sum(a, b) return a + b end");
    EXPECT_THROW(lua.GetFunction<void()>("Spin")(), LuaError);
    EXPECT_EQ(lua.GetFunction<int(int, int)>("Sum")(2, 3), 5);
}

TEST(LuaLimits, AScriptThatEatsMemoryRaisesAndTheStateStaysUsable) {
    LuaState lua;
    lua.SetMemoryLimit(32 * 1024 * 1024);
    for (const char* script : {
             "local t = {} while true do t[#t + 1] = string.rep('x', 4096) .. #t end",
             "local s = 'x' while true do s = s .. s end",
             "return string.rep('x', 1 << 30)",
         }) {
        ExpectError(lua, script, "not enough memory");
        lua.Tick();
        EXPECT_LT(lua.MemoryKilobytes(), 32 * 1024.0) << script;
    }
    EXPECT_EQ(lua.DoString("return #string.rep('ab', 1000)")[0].As<int>(), 2000);
}

class Host : public engine::Behaviour {};

class LuaLimitsRoutine : public test::EngineTest {};

TEST_F(LuaLimitsRoutine, ARoutineStepThatNeverYieldsEndsTheRoutineLogged) {
    LuaState lua;
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    lua.DoString("steps = 0 function Runaway() coroutine.yield() steps = steps + 1 while true do end end");
    test::LogCapture log;
    host->StartCoroutine(lua.MakeRoutine(lua.GetGlobal<engine::LuaRef>("Runaway")));
    double seconds = SecondsOf([&] { Frames(3); });
    EXPECT_LT(seconds, 1.0);
    EXPECT_EQ(lua.GetGlobal<int>("steps"), 1);
    EXPECT_TRUE(log.Contains("instruction budget"));
    EXPECT_EQ(runtime->routines().RunningCount(), 0u);
}

}  // namespace
