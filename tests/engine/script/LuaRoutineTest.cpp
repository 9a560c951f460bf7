// Lua coroutines driven by the engine's routine system.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/LuaEngineTypes.h"
#include "engine/script/LuaState.h"
#include "support/EngineFixture.h"

namespace {

using engine::LuaState;

class Host : public engine::Behaviour {};

class LuaRoutineTest : public test::EngineTest {
  protected:
    // The engine types are exported before a test loads its script, since the scripts use names
    // such as WaitForSeconds and call methods on host. The base fixture is built first, so the
    // GameObject is created with the engine fixture in place.
    LuaRoutineTest() {
        engine::ExportEngineTypes(lua);
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    // The global must be defined before this is called. The routine's first step runs inside
    // StartCoroutine, so its effects are visible on return.
    void Start(const std::string& function) {
        host->StartCoroutine(lua.MakeRoutine(lua.GetGlobal<engine::LuaRef>(function)));
    }
    int Steps() { return lua.GetGlobal<int>("steps"); }

    // As a member of the derived class, the state is destroyed before the base fixture and the
    // runtime it holds.
    LuaState lua;
    Host* host = nullptr;
};

TEST_F(LuaRoutineTest, WaitForSecondsIsScaledTime) {
    engine::Time::SetTimeScale(0.5f);
    lua.DoString("steps = 0 function Wait() steps = 1 coroutine.yield(WaitForSeconds(0.5)) steps = 2 end");
    Start("Wait");
    EXPECT_EQ(Steps(), 1) << "the first step runs when the routine starts";
    // Nine frames of 0.1 s at scale 0.5 add up to 0.45 s, still short of 0.5; the tenth reaches
    // it.
    Frames(9, 0.1);
    EXPECT_EQ(Steps(), 1);
    Frame(0.1);
    EXPECT_EQ(Steps(), 2) << "0.5 s of scaled time is 1 s of frames at time scale 0.5";
}

TEST_F(LuaRoutineTest, YieldingNothingOrAFrameWaitsOneFrame) {
    lua.DoString(R"(
        steps = 0
        function Walk()
            steps = 1 coroutine.yield()
            steps = 2 coroutine.yield(nil)
            steps = 3 coroutine.yield(NextFrame())
            steps = 4 coroutine.yield(WaitUntil(function() return ready end))
            steps = 5
        end
    )");
    Start("Walk");
    // Start has already run step 1, so each frame moves the routine by one yield, up to the
    // WaitUntil after step 4.
    for (int expected = 2; expected <= 4; ++expected) {
        Frame();
        EXPECT_EQ(Steps(), expected);
    }
    // ready is still undefined, which Lua treats as false, so the condition holds the routine back
    // however many frames pass.
    Frames(3);
    EXPECT_EQ(Steps(), 4);
    lua.SetGlobal("ready", true);
    Frame();
    EXPECT_EQ(Steps(), 5);
}

TEST_F(LuaRoutineTest, ScriptsStartRoutinesOnBehaviours) {
    lua.SetGlobal("host", host);
    lua.DoString(R"(
        steps = 0
        handle = host:StartCoroutine(function() coroutine.yield(WaitForSeconds(1)) steps = 1 end)
    )");
    EXPECT_FALSE(lua.DoString("return handle.IsDone")[0].As<bool>());
    Frames(60, 1.0 / 60.0);
    // Sixty steps of 1/60 may add up to slightly less than 1 s in floating point, hence one more
    // frame.
    Frame();
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(lua.DoString("return handle.IsDone")[0].As<bool>());
}

TEST_F(LuaRoutineTest, AnErrorEndsTheRoutineAndIsLoggedWithItsTraceback) {
    std::string logged;
    // The listener captures a local variable, so it is removed before the test ends.
    int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Exception) logged = line;
    });
    lua.DoString("function Broken() coroutine.yield() error('lost the cue') end");
    Start("Broken");
    Frames(2);
    engine::Log::RemoveListener(id);
    EXPECT_NE(logged.find("lost the cue"), std::string::npos) << logged;
    EXPECT_NE(logged.find("stack traceback"), std::string::npos) << logged;
    EXPECT_EQ(runtime->routines().RunningCount(), 0u);
}

TEST_F(LuaRoutineTest, DisposingTheStateEndsItsRoutines) {
    lua.DoString("steps = 0 function Loop() while true do steps = steps + 1 coroutine.yield() end end");
    Start("Loop");
    Frame();
    // The routine is suspended at its yield here. The frames that follow must drop it without
    // resuming it in a closed state.
    lua.Dispose();
    Frames(2);
    EXPECT_EQ(runtime->routines().RunningCount(), 0u);
}

}  // namespace
