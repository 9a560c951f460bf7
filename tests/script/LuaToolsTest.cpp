// The script environment and the bridge, with test scripts of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "engine/core/GameObject.h"
#include "engine/script/LuaError.h"
#include "engine/storage/PlayerPrefs.h"
#include "script/LuaController.h"
#include "script/LuaExternalExports.h"
#include "script/LuaMgr.h"
#include "script/LuaTools.h"
#include "support/LogCapture.h"

namespace {

using engine::LuaError;

// Drives the Lua environment and the C++ bridge around it with small scripts that the tests write
// themselves. A test writes main, and sometimes mainscene, with WriteScript and then takes
// LuaTools::Instance(), which creates the environment and runs main. So the scripts, and a log
// capture meant to hear the startup messages, have to exist before that first call. From there
// calls go both ways: C++ calls script functions through LuaTools, events cross EventMgr in either
// direction, and Eval reads script globals back as C++ values. Eval goes through
// LuaTools::Instance() too, so it can be the call that starts the environment.
class LuaToolsTest : public test::ScriptTest {};

// Both scripts append to the one global order, so its text shows the sequence as well as the
// number of runs. The two run counters start from nil through "or 0", so a second run would show
// as 2.
TEST_F(LuaToolsTest, MainRunsOnceAndTheFirstLuaMgrRunsMainsceneAfterIt) {
    WriteScript("main", "order = (order or '') .. 'main;' mainRuns = (mainRuns or 0) + 1");
    WriteScript("mainscene", "order = order .. 'scene;' sceneRuns = (sceneRuns or 0) + 1");

    LuaTools& tools = LuaTools::Instance();
    // main has already run when Instance() returns. DoLuaFile goes through require, which keeps
    // loaded modules, so asking for main again does not run it a second time and mainRuns stays 1.
    tools.DoLuaFile("main");
    EXPECT_EQ(&LuaTools::Instance(), &tools);
    EXPECT_EQ(Eval<int>("return mainRuns"), 1);
    EXPECT_EQ(LuaMgr::Instance(), nullptr);

    auto* first = engine::GameObject::Create("LuaMgr")->AddComponent<LuaMgr>();
    // The second component must neither take over the instance nor run mainscene again, otherwise
    // order would end in "scene;scene;".
    auto* second = engine::GameObject::Create("LuaMgr2")->AddComponent<LuaMgr>();
    EXPECT_EQ(LuaMgr::Instance(), first);
    EXPECT_NE(second, first);
    EXPECT_EQ(Eval<std::string>("return order"), "main;scene;");
    EXPECT_EQ(Eval<int>("return sceneRuns"), 1);
    EXPECT_EQ(first->gameObject()->scene(), &runtime->DontDestroyScene());
}

// The capture is made before LuaTools::Instance() because the missing functions are reported while
// the environment starts, right after main has run. main defines just AddDiamond, so that name
// must not be among the reports.
TEST_F(LuaToolsTest, MissingFunctionsAreLoggedAfterMainAndHandledByResultKind) {
    WriteScript("main", "function AddDiamond(n) diamonds = (diamonds or 0) + n end");
    test::LogCapture log;
    LuaTools& tools = LuaTools::Instance();
    EXPECT_TRUE(log.Contains("script function missing: GetGold"));
    EXPECT_TRUE(log.Contains("script function missing: GetRewardImmediately"));
    EXPECT_FALSE(log.Contains("script function missing: AddDiamond"));

    // Integer results have no default; the rest do nothing or give nullopt.
    EXPECT_THROW(tools.GetGold(), InvalidOperationError);
    EXPECT_THROW(tools.GetNowCue(), InvalidOperationError);
    EXPECT_THROW(tools.GetSurplusAdsNum(), InvalidOperationError);
    EXPECT_THROW(tools.LowestCostItemCost(), InvalidOperationError);
    EXPECT_NO_THROW(tools.AddGold(10));
    EXPECT_NO_THROW(tools.ShowBagsWindow());
    EXPECT_NO_THROW(tools.WatchADS());
    EXPECT_EQ(tools.GetCurrentPhy(), std::nullopt);
    EXPECT_EQ(tools.GetAllCueFragmentIDs(), std::nullopt);

    // The bridge hands the fraction on unchanged. Dropping it is left to the script function, so
    // 2.5 arrives as 2.5 here.
    tools.AddDiamond(2.5);
    EXPECT_DOUBLE_EQ(Eval<double>("return diamonds"), 2.5);
}

// A failed lookup is not remembered, so GetGold throws at first and works once the global exists.
// After a successful lookup the two functions differ: GetGold holds on to the function it found,
// while GetNowCue reads the global at each call.
TEST_F(LuaToolsTest, AFunctionDefinedAfterItsFirstCallIsFoundOnTheNextAndThenKept) {
    WriteScript("main", "");
    LuaTools& tools = LuaTools::Instance();
    EXPECT_THROW(tools.GetGold(), InvalidOperationError);
    tools.DoString("function GetGold() return 40 end");
    EXPECT_DOUBLE_EQ(tools.GetGold(), 40.0);

    // Found once, kept: a later definition of the global is not seen. GetNowCue is looked up anew.
    tools.DoString("function GetGold() return 41 end function GetNowCue() return 3 end");
    EXPECT_DOUBLE_EQ(tools.GetGold(), 40.0);
    EXPECT_EQ(tools.GetNowCue(), 3);
    tools.DoString("function GetNowCue() return 4 end");
    EXPECT_EQ(tools.GetNowCue(), 4);
    EXPECT_EQ(tools.GetNowCue(), 4);
    // Because GetNowCue looks at the global each time, replacing it with a number takes the
    // function away again, and the call fails as it does for a missing one.
    tools.DoString("GetNowCue = 5");
    EXPECT_THROW(tools.GetNowCue(), InvalidOperationError);
}

// The script functions note their arguments as text, which makes the Lua number type visible: an
// integer prints as 1100 and a floating number as -2.0. Several C++ names differ from the script
// name they reach, for example AddBagItem calls AddItemToBag and GetPhy calls GetPower.
TEST_F(LuaToolsTest, ArgumentsAndResultsCrossTheBridgeConverted) {
    WriteScript("main", R"(
        calls = {}
        function AddItemToBag(id, n) calls[#calls + 1] = 'bag ' .. id .. ' ' .. n end
        function GetItemNumFromBag(id) return id * 2 end
        function AddTreasureChest(mode, count) calls[#calls + 1] = 'chest ' .. mode .. ' ' .. count end
        function UnlockScene(id) calls[#calls + 1] = 'scene ' .. id end
        function BuildItem(id) calls[#calls + 1] = 'build ' .. id end
        function CheckFinished(name) calls[#calls + 1] = 'customer ' .. name end
        function SelectSlot(a, b) calls[#calls + 1] = 'slot ' .. a .. ' ' .. b end
        function GetAllCueFragmentIDs() return { 2100, '2200' } end
        function GetCurrentPhy() return '7' end
        function GetPower() return 9.9 end
    )");
    LuaTools& tools = LuaTools::Instance();
    tools.AddBagItem(1100, -2);
    tools.AddTreasureChest(TreasureChestMode::LevelC, 4);
    tools.UnlockBilliardParlour();
    tools.BuildBilliardTable();
    tools.CheckCustomerFinished("Customer_3");
    tools.SelectSlot(1, 1);
    // The bag count crosses as a floating number and therefore reads "-2.0", while ids and chest
    // counts stay integers. LevelC arrives as its number 3, and the two calls without arguments
    // supply the fixed ids 11001 and 11101.
    EXPECT_EQ(Eval<std::vector<std::string>>("return calls"),
              (std::vector<std::string>{"bag 1100 -2.0", "chest 3 4", "scene 11001", "build 11101",
                                        "customer Customer_3", "slot 1 1"}));
    EXPECT_EQ(tools.GetItemNumFromBag(21), 42);
    // The script list mixes the number 2100 with the string '2200'; both come back as strings.
    EXPECT_EQ(tools.GetAllCueFragmentIDs(), (std::vector<std::string>{"2100", "2200"}));
    EXPECT_EQ(tools.GetCurrentPhy(), "7");
    EXPECT_EQ(tools.GetPhy(), 9) << "script numbers become 32-bit integers";
}

TEST_F(LuaToolsTest, AddTreasureChestLogsTheModeEvenWithoutItsFunction) {
    WriteScript("main", "");
    LuaTools& tools = LuaTools::Instance();
    // Captured only after the environment is up, so the reports of missing functions at startup
    // are not counted. The one line left is the mode, LevelE as "5"; the call to the absent
    // function adds no line of its own.
    test::LogCapture log;
    tools.AddTreasureChest(TreasureChestMode::LevelE, 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].second, "5");
}

// main can already use LuaTools.Instance while it is still being run by the first Instance() call,
// and that is how it fills the caches before any C++ call. The globals return 1 and the stored
// callable returns 7, so the result tells which of the two was used.
TEST_F(LuaToolsTest, CallablesTheScriptsStoreInThePublicCachesAreUsedWithoutALookup) {
    WriteScript("main", R"(
        function GetWatchADSNum() return 1 end
        function SurplusAdsNum() return 1 end
        local tools = LuaTools.Instance
        tools.getWatchADSNumBridage = function() return 7 end
        -- A callable that replaces itself while it runs.
        tools.watchADSBridage = function()
            watched = (watched or 0) + 1
            tools.watchADSBridage = function() watched = watched + 10 return 0 end
            return 0
        end
    )");
    LuaTools& tools = LuaTools::Instance();
    EXPECT_EQ(tools.GetWatchADSNum(), 7);
    // No callable was stored for this one, so the bridge looks up the global, whose name is
    // SurplusAdsNum without the Get, and puts it in the cache.
    EXPECT_EQ(tools.GetSurplusAdsNum(), 1);
    // What the bridge found is visible to the scripts, and a C++ callable goes in as well.
    EXPECT_EQ(Eval<int>("return LuaTools.Instance.surplusAdsNumBridage()"), 1);
    tools.getChallengeTicketNumBridage = [] { return 12; };
    EXPECT_EQ(Eval<int>("return LuaTools.Instance.getChallengeTicketNumBridage()"), 12);
    EXPECT_EQ(tools.GetChallengeTicketNum(), 12);

    tools.WatchADS();
    tools.WatchADS();
    // The first call sets watched to 1 and swaps in the second function, which adds 10 on the next
    // call: 1 + 10 = 11. The running callable has to outlive its own replacement, since it still
    // returns a value after the assignment.
    EXPECT_EQ(Eval<int>("return watched"), 11);

    // Cleared by the scripts: looked up again.
    tools.DoString("LuaTools.Instance.getWatchADSNumBridage = nil");
    EXPECT_EQ(tools.GetWatchADSNum(), 1);
}

// Two files could answer to 'a.b': Lua/a.b.lua and Lua/a/b.lua. The returned name shows that the
// dot is taken as part of one file name and not turned into a folder. x.lua lies directly in the
// root, one level above Lua, where a name such as ../x would lead if it were followed.
TEST_F(LuaToolsTest, RequireLoadsDottedNamesFromOneResourceAndRefusesPaths) {
    WriteScript("main", "");
    WriteScript("a.b", "return { name = 'dotted' }");
    std::filesystem::create_directories(root / "Lua" / "a");
    std::ofstream(root / "Lua" / "a" / "b.lua") << "return { name = 'folder' }";
    std::ofstream(root / "x.lua") << "escaped = true";

    LuaTools& tools = LuaTools::Instance();
    EXPECT_EQ(Eval<std::string>("return require('a.b').name"), "dotted");
    // The backslash is escaped twice, once for C++ and once for the Lua string literal, so require
    // receives a\b with a single backslash.
    for (std::string name : {"../x", "a/b", "a\\\\b", "..x"}) {
        // A new capture for each name, so the refusal logged for an earlier name cannot satisfy
        // the check for this one.
        test::LogCapture log;
        try {
            tools.DoString("require('" + name + "')");
            ADD_FAILURE() << name << " was loaded";
        } catch (const LuaError& e) {
            EXPECT_NE(e.message().find("is refused"), std::string::npos) << e.message();
        }
        EXPECT_TRUE(log.Contains("refused Lua module name")) << name;
    }
    EXPECT_TRUE(tools.Global().Get<engine::LuaRef>("escaped").IsNil());

    // The file name of DoLuaFile goes to require whole; it cannot end the quoted text.
    EXPECT_THROW(tools.DoLuaFile("a.b') escaped = true --"), LuaError);
    // Pasted between quotes, that name would have closed the string after a.b and run the
    // assignment behind it. The global staying nil shows that it was handled as data.
    EXPECT_TRUE(tools.Global().Get<engine::LuaRef>("escaped").IsNil());
    EXPECT_THROW(tools.DoLuaFile("nothing"), LuaError) << "a module no loader has reaches the caller";
}

// GetGold is defined before the error is raised, and what a chunk did before failing remains. The
// failure is logged instead of thrown out of Instance(), so the bridge can still find the
// function.
TEST_F(LuaToolsTest, ABrokenMainIsLoggedAndTheEnvironmentStays) {
    WriteScript("main", "function GetGold() return 1 end\nerror('broken')");
    test::LogCapture log;
    LuaTools& tools = LuaTools::Instance();
    EXPECT_TRUE(log.Contains("the script main failed"));
    EXPECT_DOUBLE_EQ(tools.GetGold(), 1.0);
    EXPECT_EQ(&LuaTools::Instance(), &tools);
}

// GetGold is called once before the disposal so that its function is already cached. The later
// throw shows that disposal drops the cached callable too, not just the environment.
TEST_F(LuaToolsTest, AfterDisposeNothingReachesTheScripts) {
    WriteScript("main", "function GetGold() return 1 end function AddGold(n) end");
    LuaTools& tools = LuaTools::Instance();
    EXPECT_DOUBLE_EQ(tools.GetGold(), 1.0);
    // Disposed from a script, inside a call that is still running.
    tools.DoString("LuaTools.Instance:Dispose()");
    EXPECT_EQ(tools.luaEnv, nullptr);

    // From here luaEnv is null, so Eval cannot be used, as it dereferences that pointer. The
    // capture sees one error from DoString and one from DoLuaFile, two in total, while a bridged
    // call without a result simply does nothing.
    test::LogCapture log;
    tools.DoString("x = 1");
    tools.DoLuaFile("main");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("Lua尚未初始化"));
    EXPECT_NO_THROW(tools.AddGold(1));
    EXPECT_THROW(tools.GetGold(), InvalidOperationError);
    EXPECT_TRUE(tools.Global().IsNil());
}

// main registers one handler by enum value and one by event name, and both forms must reach the
// same bus. The handlers append to seen, so the final list gives the arguments as the scripts
// received them and the order in which they came.
TEST_F(LuaToolsTest, ScriptHandlersOnTheEventBusAreRemovedByTheirFunction) {
    WriteScript("main", R"(
        seen = {}
        function OnInfo(arg) seen[#seen + 1] = 'info ' .. tostring(arg) end
        function OnItem(kv) seen[#seen + 1] = 'item ' .. kv.Key .. '=' .. kv.Value end
        EventMgr.Add(GameEvent.PlayerInfoInitFinish, OnInfo)
        EventMgr.Add('KnapsackAddItem', OnItem)
    )");
    LuaTools& tools = LuaTools::Instance();
    // Raised by number and without an argument. It accounts for the first "info nil" in the list,
    // so 172 is the value of PlayerInfoInitFinish.
    EventMgr::Tigger(static_cast<GameEvent>(172));
    EventMgr::Tigger(GameEvent::PlayerInfoInitFinish, 5);
    EventMgr::Tigger(GameEvent::KnapsackAddItem, WholeDefine::KeyValue(1100, 2));
    // A record the scripts do not know arrives as nil.
    EventMgr::Tigger(GameEvent::PlayerInfoInitFinish, std::vector<int>{1});

    // This function has the same shape as the handler but is another object, so nothing is removed
    // and 6 is still heard. Removal works by identity: passing OnInfo itself takes the handler
    // away, and 7 is not heard.
    tools.DoString("EventMgr.Remove(GameEvent.PlayerInfoInitFinish, function(arg) end)");
    EventMgr::Tigger(GameEvent::PlayerInfoInitFinish, 6);
    tools.DoString("EventMgr.Remove(GameEvent.PlayerInfoInitFinish, OnInfo)");
    EventMgr::Tigger(GameEvent::PlayerInfoInitFinish, 7);
    EXPECT_EQ(Eval<std::vector<std::string>>("return seen"),
              (std::vector<std::string>{"info nil", "info 5", "item 1100=2", "info nil", "info 6"}));
    // Removing the last handler leaves the event's entry in place with a count of 0, so HasEntry
    // alone does not tell whether anyone listens.
    EXPECT_TRUE(EventMgr::HasEntry(GameEvent::PlayerInfoInitFinish));
    EXPECT_EQ(EventMgr::HandlerCount(GameEvent::PlayerInfoInitFinish), 0u);
}

// A compiled handler gets its argument as std::any, and any_cast needs the exact stored type. A
// Lua number therefore has to be converted to the type that belongs to the event: int for
// PO_AddPhy, int64_t for PO_AddGold, float for DragPowSlot.
TEST_F(LuaToolsTest, ScriptRaisesReachCompiledHandlersInTheirArgumentTypes) {
    WriteScript("main", "");
    LuaTools& tools = LuaTools::Instance();
    struct Hearer : engine::Behaviour {
        std::vector<std::any> heard;
        void On(const std::any& argument) { heard.push_back(argument); }
    };
    auto* hearer = engine::GameObject::Create("hearer")->AddComponent<Hearer>();
    for (GameEvent type : {GameEvent::PO_AddPhy, GameEvent::PO_AddGold, GameEvent::KnapsackAddItem,
                           GameEvent::DragPowSlot, GameEvent::ClickRedBag})
        EventMgr::Add(type, hearer, &Hearer::On);
    tools.DoString(R"(
        EventMgr.Tigger(GameEvent.PO_AddPhy, 3)
        EventMgr.Tigger(GameEvent.PO_AddGold, 5000000000)
        EventMgr.Tigger(GameEvent.KnapsackAddItem, KeyValue(300, 4))
        EventMgr.Tigger(GameEvent.DragPowSlot, 0.5)
        EventMgr.Tigger(GameEvent.ClickRedBag)
    )");
    ASSERT_EQ(hearer->heard.size(), 5u);
    EXPECT_EQ(std::any_cast<int>(hearer->heard[0]), 3);
    // 5000000000 does not fit in 32 bits, so it survives only if the event's argument is carried
    // as int64_t.
    EXPECT_EQ(std::any_cast<int64_t>(hearer->heard[1]), 5000000000);
    auto pair = std::any_cast<WholeDefine::KeyValue>(hearer->heard[2]);
    EXPECT_EQ(pair.Key, 300);
    EXPECT_EQ(pair.Value, 4);
    EXPECT_FLOAT_EQ(std::any_cast<float>(hearer->heard[3]), 0.5f);
    // A raise without an argument arrives as an empty any, not as one holding a zero.
    EXPECT_FALSE(hearer->heard[4].has_value());
}

// The four script functions are defined by mainscene, which runs when the first LuaMgr is added.
// They note their own names, so the list shows which event leads to which function, for instance
// UpdateTitle to UpdateMallBuildWindowTop.
TEST_F(LuaToolsTest, LuaMgrRelaysItsFourEventsWhileEnabled) {
    WriteScript("main", "relayed = {}");
    WriteScript("mainscene", R"(
        for _, name in ipairs({ 'UpdateMallBuildWindowTop', 'ShowManagementScene', 'HideManagementScene',
                                'PlayMovieShowNext' }) do
            _G[name] = function() relayed[#relayed + 1] = name end
        end
    )");
    auto* mgr = engine::GameObject::Create("LuaMgr")->AddComponent<LuaMgr>();
    for (GameEvent type :
         {GameEvent::UpdateTitle, GameEvent::ShowMainScene, GameEvent::HideMainScene, GameEvent::ClickRedBag})
        EventMgr::Tigger(type, 1);
    // After disabling, ShowMainScene is raised again and must leave no fifth entry.
    mgr->SetEnabled(false);
    EventMgr::Tigger(GameEvent::ShowMainScene);
    EXPECT_EQ(Eval<std::vector<std::string>>("return relayed"),
              (std::vector<std::string>{"UpdateMallBuildWindowTop", "ShowManagementScene",
                                        "HideManagementScene", "PlayMovieShowNext"}));
}

// main creates the controller through LuaController.Instance and sets the callbacks on it. It is
// already enabled by then, so the record starts with luaStart and has no luaEnable before it; that
// one appears only after the controller is switched off and on again.
TEST_F(LuaToolsTest, LuaControllerCallsTheCallbacksTheScriptsSet) {
    WriteScript("main", R"(
        moments = {}
        local c = LuaController.Instance
        for _, name in ipairs({ 'luaStart', 'luaEnable', 'luaUpdate', 'luaDisable', 'luaOnDestroy' }) do
            c[name] = function() moments[#moments + 1] = name end
        end
    )");
    LuaTools::Instance();
    LuaController* controller = LuaController::Instance();
    EXPECT_EQ(controller->gameObject()->scene(), &runtime->DontDestroyScene());
    Frames(2);
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    // Destroying an enabled object disables it first, which gives the last luaDisable before
    // luaOnDestroy.
    engine::DestroyImmediate(controller->gameObject());
    EXPECT_EQ(Eval<std::vector<std::string>>("return moments"),
              (std::vector<std::string>{"luaStart", "luaUpdate", "luaUpdate", "luaDisable", "luaEnable",
                                        "luaDisable", "luaOnDestroy"}));

    // One a scene carries keeps its object but is not the instance.
    auto* carried = engine::GameObject::Create("carried")->AddComponent<LuaController>();
    EXPECT_NE(LuaController::Instance(), carried);
    EXPECT_EQ(carried->gameObject()->scene(), &runtime->DontDestroyScene());
}

// Results that the test reads later are script globals, since Eval runs a separate chunk and
// cannot see the locals of this one.
TEST_F(LuaToolsTest, TheScriptsReachTheExportedGameTypes) {
    WriteScript("main", "");
    LuaTools& tools = LuaTools::Instance();
    tools.DoString(R"(
        PlayerPrefs.SetString('script-key', 'value')
        saved = PlayerPrefs.Save()
        asset = ResourceLoadTools.Instance:Load('Lua/main.lua', 'TextAsset')
        missing = ResourceLoadTools.Instance:Load('Lua/none.lua')
        local host = GameObject.new('host')
        local child = GameObject.new('deep')
        child.transform:SetParent(host.transform)
        found = TransFormExtension.FindDescendent(host.transform, 'deep') == child.transform
        ticks = 0
        ComponentTools.Instance:AddUpdateEventListener(function() ticks = ticks + 1 end)
        tween = Tweens.Move(host.transform, Vector3(1, 0, 0), 0.5):SetEase(Ease.Linear):SetDelay(0)
        local seq = Tweens.Sequence():AppendInterval(0.1):AppendCallback(function() called = true end)
        modes = TreasureChestMode.LevelF
        interval = TimeTools.Instance:GetInterval(TimeTools.Instance:GetCurrentTime())
    )");
    // 30 frames of 0.02 s make 0.6 s, long enough for the 0.5 s move to finish and for the
    // callback after the 0.1 s interval to run. Hence x is exactly at its target and the tween is
    // no longer active.
    Frames(30, 0.02);
    EXPECT_EQ(engine::PlayerPrefs::GetString("script-key"), "value");
    EXPECT_TRUE(Eval<bool>("return saved"));
    EXPECT_EQ(Eval<std::string>("return asset.text"), "");
    EXPECT_TRUE(Eval<bool>("return missing == nil"));
    EXPECT_TRUE(Eval<bool>("return found"));
    EXPECT_GE(Eval<int>("return ticks"), 29);
    EXPECT_TRUE(Eval<bool>("return called"));
    EXPECT_EQ(Eval<int>("return modes"), 6);
    EXPECT_EQ(Eval<int>("return interval"), 0);
    EXPECT_FLOAT_EQ(engine::GameObject::Find("host")->transform()->position().x, 1.0f);
    EXPECT_FALSE(Eval<bool>("return tween:IsActive()"));
    EXPECT_TRUE(Eval<bool>("return tools_is_same == nil and LuaTools.Instance.isManagementScene == false"));
}

// WriteScript does not start the environment, so the first export is registered while there is
// none and has to wait; Eval then starts it, and main already sees early as 7. The second one is
// registered with the environment running and is applied immediately.
TEST_F(LuaToolsTest, ExportsOfHigherFloorsRunBeforeMainAndALateOneAtOnce) {
    LuaExternalExports::Register("TestEarlyExport",
                                 [](engine::LuaState& lua) { lua.Global().Set("early", 7); });
    WriteScript("main", "seenByMain = early");
    EXPECT_EQ(Eval<int>("return seenByMain"), 7);
    LuaExternalExports::Register("TestLateExport",
                                 [](engine::LuaState& lua) { lua.Global().Set("late", 3); });
    EXPECT_EQ(Eval<int>("return late"), 3);
    EXPECT_TRUE(LuaExternalExports::IsRegistered("TestEarlyExport"));
    EXPECT_FALSE(LuaExternalExports::IsRegistered("TestNeverRegistered"));
}

TEST_F(LuaToolsTest, TheHostStartsAScriptRoutineOrItsOwnRoutineByName) {
    WriteScript("main", "");
    test::LogCapture log;
    LuaTools::Instance().DoString(R"(
        ComponentTools.Instance:StartRoutine(function() ran = true end)
        named = ComponentTools.Instance:StartRoutine('NoSuchRoutine', 5)
    )");
    // No frame is advanced between the start and this check, so the routine's body ran inside
    // StartRoutine itself.
    EXPECT_TRUE(Eval<bool>("return ran"));
    // The host has no routine of that name: the engine says so, and the handle is empty.
    EXPECT_TRUE(log.Contains("Coroutine 'NoSuchRoutine' couldn't be started"));
    EXPECT_TRUE(Eval<bool>("return named.IsDone"));
}

}  // namespace
