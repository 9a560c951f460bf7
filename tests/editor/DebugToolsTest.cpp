// The development debug tools: the console fed by the debug tips one line per frame, and the
// developer keys that end a duel, open the culture window and call a script function.
#include <gtest/gtest.h>

#include <string>

#include "ai/DuelFixture.h"
#include "core/LocalizationManager.h"
#include "core/framework/GameModule.h"
#include "editor/debug/DebugPanel.h"
#include "editor/debug/DebugTools.h"
#include "editor/debug/TestLevels.h"
#include "engine/input/InputInjector.h"
#include "map/model/nodes/NodesModel.h"
#include "rewards/debug/ScriptTest.h"
#include "script/LuaTools.h"
#include "support/LogCapture.h"
#include "ui/MainMgr.h"
#include "ui/UIMgr.h"

namespace {

using engine::InputInjector;
using engine::KeyCode;

// Drives the debug console and the developer keys on top of the duel fixture. PlaceDebugTools adds
// the tools to UIMgr and has to run before the console is read or a key has an effect. A tip
// passes the showDebug switch in TipsDebug, then shows as a toast at once and waits in the
// console's queue, which empties as frames run. The last test works on the test-level and script
// components directly, without the placed tools.
class DebugTools : public aitest::DuelTest {
  protected:
    UIMgr& Ui() { return *UIMgr::Instance(); }
    // Gives null when there is no panel or it is of another type, so the console test asserts it
    // once before using it.
    DebugPanel* Console() { return dynamic_cast<DebugPanel*>(Ui().debugPanel.Get()); }
    void Press(KeyCode key) {
        InputInjector::KeyPress(key);
        // The key is acted on while frames run, so a caller can check the result as soon as Press
        // returns.
        Frames(2);
    }
};

TEST_F(DebugTools, TipsReachTheConsoleOnlyWithTheSwitchOnOneLinePerFrameNewestOnTop) {
    ASSERT_TRUE(MainMgr::Instance());
    EXPECT_FALSE(MainMgr::Instance()->showDebug) << "a normal run has no debug tips";
    ASSERT_TRUE(PlaceDebugTools(Ui()));
    ASSERT_TRUE(Console());
    // Set after the tools are placed, so the check does not depend on what placing them does to
    // the switch.
    MainMgr::Instance()->showDebug = false;
    const size_t toasts = Toasts().size();
    Ui().TipsDebug("hidden");
    EXPECT_TRUE(Console()->infoQueue.empty());
    EXPECT_EQ(Toasts().size(), toasts);

    MainMgr::Instance()->showDebug = true;
    for (int i = 0; i < 10; ++i)
        Ui().TipsDebug("line " + std::to_string(i));
    // All ten toasts are there before a frame has run; only the console is held to one line per
    // frame.
    EXPECT_EQ(Toasts().size(), toasts + 10);
    std::string expected;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        expected = "line " + std::to_string(i) + "\n" + expected;
        EXPECT_EQ(Console()->inputField->text(), expected) << "frame " << i;
    }
    // Further frames with an empty queue must leave the text as it is.
    Frames(3);
    EXPECT_EQ(Console()->inputField->text(), expected);
}

TEST_F(DebugTools, PAndOEndTheDuelWonOrLostOnlyOnceTheToolsArePlaced) {
    struct Case {
        KeyCode key;
        bool won;
    };
    StartDuel(1);
    Press(KeyCode::P);
    EXPECT_FALSE(Referee().isGameOver) << "no keys without the tools";
    ASSERT_TRUE(PlaceDebugTools(Ui()));
    for (const Case c : {Case{KeyCode::P, true}, Case{KeyCode::O, false}}) {
        // The first P was ignored, so the P case uses the duel already running; the O case finds
        // that duel over and starts another.
        if (Referee().isGameOver) StartDuel(1);
        // Counted after any restart, so the difference of one belongs to the key press alone.
        const int ends = Count(GameEvent::AIGameOver);
        Press(c.key);
        EXPECT_EQ(Count(GameEvent::AIGameOver), ends + 1);
        EXPECT_TRUE(Referee().isGameOver);
        EXPECT_EQ(Referee().isPlayerVectory, c.won);
    }
}

TEST_F(DebugTools, LOpensTheCultureWindowAndSCallsTheScriptOnlyWhenItDefinesTheFunction) {
    ASSERT_TRUE(PlaceDebugTools(Ui()));
    const int children = Ui().transform()->childCount();
    Press(KeyCode::L);
    EXPECT_EQ(Ui().transform()->childCount(), children + 1);

    auto& lua = LuaTools::Instance();
    ASSERT_TRUE(lua.luaEnv && lua.luaEnv->IsOpen());
    Press(KeyCode::S);  // not defined: nothing happens
    // The counter is set to 0 by the same script that defines the function, so a final 1 means
    // that just the second press called it.
    lua.DoString("shown = 0; function TestShowBuildingWindow() shown = shown + 1 end");
    Press(KeyCode::S);
    EXPECT_EQ(lua.Global().Get<int>("shown"), 1);
}

TEST_F(DebugTools, TheTestLevelChainAndTheChestCountNameFragmentsByTheirCue) {
    auto* levels = engine::GameObject::Create("TestLevels")->AddComponent<TestLevels>();
    Frames(1);
    ASSERT_TRUE(levels->_levelModel);
    EXPECT_GT(levels->_levelModel->Count(), 1);
    EXPECT_TRUE(levels->_levelModel->IsActive("1"));
    auto facade = Velmora::GameModule::GameManager::GetInstance();
    EXPECT_TRUE(facade->view->RetrieveMediator("LevelActiveStrategy"));
    levels->TestClick();
    EXPECT_TRUE(levels->_levelModel->IsFinished("1"));
    engine::Destroy(levels->gameObject());
    // The object is really gone only after a frame. Its mediator must leave the shared facade with
    // it, or the facade would keep an entry for a destroyed object.
    Frames(1);
    EXPECT_FALSE(facade->view->RetrieveMediator("LevelActiveStrategy"));

    // Fragment 20001 belongs to cue 6.
    EXPECT_EQ(ScriptTest::ItemName(20001), LocalText("cue_name_6"));
    // An ordinary item takes its own item text and not a cue's name.
    EXPECT_EQ(ScriptTest::ItemName(100), LocalText("item_gold"));
    // Capture starts before the component exists, since the totals are logged while it starts up.
    test::LogCapture log;
    engine::GameObject::Create("ScriptTest")->AddComponent<ScriptTest>();
    Frames(1);
    EXPECT_TRUE(log.Contains("id is:")) << "the chest's totals";
}

}  // namespace
