// The stage and ad entry points the scripts call, over stand-ins of the parts they reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "ai/config/LocalData_AI.h"
#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "script/LuaGameHooks.h"
#include "script/LuaTools.h"
#include "support/LogCapture.h"

namespace {

class EntryPointsTest : public test::ScriptTest {
  protected:
    EntryPointsTest() {
        WriteScript("main", "");
        LuaPlayerStoreHooks store;
        store.AddPhy = [this](int n) { journal.push_back("AddPhy " + std::to_string(n)); };
        // Progress 12 gives the stage id in the journal lines of the normal stage.
        store.NormalStageProgress = [] { return 12; };
        store.GetNormalStarStageIsAllcombo = [this](int stage) {
            journal.push_back("IsAllcombo " + std::to_string(stage));
            return storedAllCombo;
        };
        store.SetNormalStarStageAllCombo = [this](int stage) {
            journal.push_back("SetAllCombo " + std::to_string(stage));
        };
        store.SetBOSSIcon = [this](const std::string& icon) { journal.push_back("icon " + icon); };
        store.SetBOSSCue = [this](const std::string& cue) { journal.push_back("cue " + cue); };
        store.SetAIStageUID = [this](int uid) { journal.push_back("uid " + std::to_string(uid)); };
        LuaGameHooks::SetPlayerStore(store);
        LuaGameHooks::SetStartGame([this](LuaStageRequest request) {
            journal.push_back("StartGame " + std::to_string(request.stageType) + " " +
                              std::to_string(request.stageID) + " " + std::to_string(request.reporterType) +
                              " '" + request.nodeID + "'");
            // The move comes after the journal line, which still reads the request's fields.
            // Keeping the request lets a test fire onResult later, as a finished stage would.
            lastRequest = std::move(request);
            return startAccepted;
        });
        // The AI level table: StartAIGame reads the third row.
        auto& ai = LocalData_AI::Instance().AILevelConfig;
        // The table belongs to a singleton, so earlier rows are cleared to make the third row the
        // one built here: stage 903, icon boss_3 and cue 4 + 3 = 7.
        ai.clear();
        for (int i = 1; i <= 3; ++i) {
            auto row = std::make_shared<AIConfig>();
            row->stageID = 900 + i;
            row->bossIcon = "boss_" + std::to_string(i);
            row->CueID = std::to_string(4 + i);
            ai.push_back(row);
        }
        LuaGameHooks::SetAdsRewardWindow(
            [this](int kind) { journal.push_back("AdsWindow " + std::to_string(kind)); });
        EventMgr::Add(GameEvent::HideMainScene, engine::HandlerKey{this, "hide"},
                      [this](const std::any&) { journal.push_back("HideMainScene"); });
        EventMgr::Add(GameEvent::ShowMainScene, engine::HandlerKey{this, "show"},
                      [this](const std::any&) { journal.push_back("ShowMainScene"); });
        EventMgr::Add(GameEvent::StageBossReturnMap, engine::HandlerKey{this, "boss"},
                      [this](const std::any&) { journal.push_back("StageBossReturnMap"); });
    }

    std::vector<std::string> journal;
    bool storedAllCombo = false;
    bool startAccepted = true;
    LuaStageRequest lastRequest;
};

TEST_F(EntryPointsTest, OnStageStartSpendsEnergyHidesTheSceneAndStartsTheProgressStage) {
    LuaTools::Instance().DoString("LuaTools.Instance:OnStageStart()");
    // The energy is taken and the scene hidden before the start is requested, so a refusal has to
    // undo both.
    EXPECT_EQ(journal, (std::vector<std::string>{"AddPhy -1", "HideMainScene", "StartGame 80 12 0 '12'"}));

    journal.clear();
    // The two values are complete and allCombo. The stored flag is still false, so the new one is
    // written.
    lastRequest.onResult({true, true});
    EXPECT_EQ(journal, (std::vector<std::string>{"IsAllcombo 12", "SetAllCombo 12"}));
}

TEST_F(EntryPointsTest, ARefusedStageGivesTheEnergyBackAndShowsTheSceneAgain) {
    startAccepted = false;
    test::LogCapture log;
    LuaTools::Instance().OnStageStart();
    // The undo follows the refused start: one energy back, then the scene shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"AddPhy -1", "HideMainScene", "StartGame 80 12 0 '12'",
                                                 "AddPhy 1", "ShowMainScene"}));
    EXPECT_TRUE(log.Contains("did not start; the energy is given back"));
}

// (Its log lines go to categories that are switched off.)
TEST_F(EntryPointsTest, OnResultRecordsTheAllComboFlagOnlyWhenNew) {
    struct Case {
        bool complete, allCombo, stored;
        std::vector<std::string> journal;
    };
    // An unfinished stage does not even look up the stored flag. A finished one looks it up, and
    // writes just when the new result has the flag and the store does not. The last row shows that
    // a later clear without it does not erase a stored flag.
    const std::vector<Case> cases = {
        {false, true, false, {}},
        {true, false, false, {"IsAllcombo 12"}},
        {true, true, false, {"IsAllcombo 12", "SetAllCombo 12"}},
        {true, true, true, {"IsAllcombo 12"}},
        {true, false, true, {"IsAllcombo 12"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        storedAllCombo = c.stored;
        // No stage was started in this test, so the 12 in the journal comes from the store's
        // progress and not from a request.
        LuaTools::Instance().OnResult({c.complete, c.allCombo});
        EXPECT_EQ(journal, c.journal) << c.complete << c.allCombo << c.stored;
    }
}

TEST_F(EntryPointsTest, StartAIGameStoresTheBossAndStartsTheAIStage) {
    LuaTools::Instance().StartAIGame();
    // The boss data is stored before the start, so the stage finds it. The request carries stage
    // id 903 but uses the row's number 3 as its node id, and no energy is spent.
    EXPECT_EQ(journal, (std::vector<std::string>{"icon boss_3", "cue 7", "uid 3", "StartGame 70 903 0 '3'"}));

    // Its lines go to a category that is off in the game: switched on here to read them.
    DebugTools::Instance().SetLogSwitch(DebugLogType::AINodeCtl, true);
    for (bool complete : {true, false}) {
        journal.clear();
        // A new capture per pass keeps the count at one line. The texts say that the AI stage was
        // passed or not passed; the return to the map is raised in both cases.
        test::LogCapture log;
        lastRequest.onResult({complete, false});
        EXPECT_EQ(journal, (std::vector<std::string>{"StageBossReturnMap"}));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].second, complete ? "AINodeCtl:通过AI关卡" : "AINodeCtl:没有通过AI关卡");
    }
    // Switched off again so that later tests run with the category as it is in the game.
    DebugTools::Instance().SetLogSwitch(DebugLogType::AINodeCtl, false);
}

TEST_F(EntryPointsTest, AdEntryPointsOpenTheWindowForTheirRewardKind) {
    LuaTools::Instance().ShowAddPhyByAds();
    LuaTools::Instance().DoString("LuaTools.Instance:ShowAddChallengeTicketByAds()");
    // Kind 2 is the energy reward and kind 7 the challenge ticket; the second call goes through
    // Lua to cover the script binding too.
    EXPECT_EQ(journal, (std::vector<std::string>{"AdsWindow 2", "AdsWindow 7"}));
}

TEST_F(EntryPointsTest, WithoutTheirPartsTheEntryPointsLogAndChangeNothing) {
    // This drops the hooks set by the constructor, so the tools reference is taken afterwards.
    SingletonBaseRegistry::ResetAll();
    // The start hook is put back on purpose: it would accept and be recorded, so an empty journal
    // proves that both stage entry points stop before reaching it.
    LuaGameHooks::SetStartGame([this](LuaStageRequest) {
        journal.push_back("StartGame");
        return true;
    });
    LuaTools& tools = LuaTools::Instance();
    test::LogCapture log;
    tools.OnStageStart();
    tools.StartAIGame();
    tools.OnResult({true, true});
    tools.ShowAddPhyByAds();
    EXPECT_TRUE(journal.empty()) << "no energy is spent and no stage starts";
    // Four calls, one error for each.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
}

}  // namespace
