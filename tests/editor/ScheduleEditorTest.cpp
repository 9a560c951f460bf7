// The stage editor's pocket-event schedule panel: what it reads, how its rows step, what it writes,
// and the schedule it hands to test play and leaves for the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/schedule/SiteConfigComponent.h"
#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/storage/Files.h"
#include "match/GameEventManager.h"
#include "match/events/BagEventFactory.h"
#include "support/HeadlessMatch.h"
#include "support/RecordingPredictions.h"
#include "ui/UIMgr.h"

namespace {

using Kind = SiteConfigComponent::CacahType;

// Takes the place of the pocket-event displayer and turns each placement into text, so that a test
// can compare a whole sequence at once. Event 11 on pocket 1 is noted as "Place 11 1".
struct RecordingEvents : IBagEventListener {
    std::vector<std::string> calls;
    void CreateBagEventComponent(const std::shared_ptr<BagEvent>& record) override {
        calls.push_back("Place " + std::to_string(record->ID) + " " + std::to_string(int(record->BagType)));
    }
    // Returns no event object and notes nothing, as ClearEvents does, so calls holds placements
    // only.
    EventBase* ExcuteAnEvent(const std::shared_ptr<BagEvent>&, const engine::Vector3&) override {
        return nullptr;
    }
    void ClearEvents() override {}
};

// Works on stage 9631, whose schedule is the file BagEvent9631.json in the test's folder. A test
// either uses the lone panel from Panel() or the one that belongs to a StageEditor.
class ScheduleEditor : public test::HeadlessMatch {
  protected:
    static constexpr int kStage = 9631;

    // The manager may point at events and predictions, which are members of this fixture and die
    // right after this body. It is closed while they still exist, and then both pointers are
    // cleared so that nothing calls into them later. The manager itself may already be gone, hence
    // the check.
    ~ScheduleEditor() override {
        if (GameEventManager* manager = GameEventManager::Instance()) {
            manager->Close();
            manager->bagEventDisplayer = nullptr;
            manager->bagPredictionDisplayer = nullptr;
        }
    }
    // The panel is made on the first call and shared by the rest of the test, so clicks and reads
    // act on the same rows.
    SiteConfigComponent& Panel() {
        if (!panel) panel = SiteConfigComponent::Create(UIMgr::Instance()->transform());
        return *panel;
    }
    // The assertion leaves only this helper when the write fails; the calling test goes on.
    void PutSchedule(const std::string& text) {
        ASSERT_TRUE(
            engine::Files::WriteAllText(folder.File("BagEvent" + std::to_string(kStage) + ".json"), text));
    }
    // Reads the file back from disk, not from the panel. A function that returns a value can't use
    // ASSERT, so failures are noted with EXPECT, and a document that can't be parsed gives an
    // empty array, which the callers' size check then stops on.
    engine::Json SavedRows() {
        auto text = engine::Files::ReadAllText(folder.File("BagEvent" + std::to_string(kStage) + ".json"));
        EXPECT_TRUE(text.has_value());
        auto document = engine::ParseJson(text.value_or(""));
        EXPECT_TRUE(document.has_value());
        return document ? (*document)["root"]["bagEvent"] : engine::Json::array();
    }
    // Runs the handlers directly, so no frame has to pass between two clicks.
    static void Click(const engine::Ref<engine::ui::Button>& button, int times = 1) {
        for (int i = 0; i < times; ++i)
            button->onClick.Invoke();
    }
    std::string Text(Kind kind, int row) { return Panel().ButtonText(kind, row); }

    SiteConfigComponent* panel = nullptr;
    RecordingEvents events;
    test::RecordingPredictions predictions;
};

TEST_F(ScheduleEditor, RowsReadTheSavedScheduleAndStepByTheShotRule) {
    // Four rows (one number not written as text), and a field of its own that a row keeps.
    PutSchedule(R"({"root":{"bagEvent":[
        {"turn":"2","site":"1","item":"11","note":"kept"},
        {"turn":"-1","site":"5","item":"14"},
        {"turn":2,"site":"0","item":"7"},
        {"turn":"3","site":"2","item":"-1"}]}})");
    Panel().Init(kStage);
    ASSERT_TRUE(Panel().gameObject()->activeSelf());
    EXPECT_EQ(Text(Kind::ROUND, 0), "空") << "a later shot in the first row means none";
    EXPECT_EQ(Text(Kind::SITE, 0), "中上角");
    // Shots are stored from 0 and shown from 1: the stored 2 reads as shot 3. This row's turn is a
    // JSON number, so both forms are accepted.
    EXPECT_EQ(Text(Kind::ROUND, 2), "第3杆");
    EXPECT_EQ(Text(Kind::EVENT, 2), BagEventFactory::GetEventName(-1)) << "7 is no event: random";
    EXPECT_EQ(Text(Kind::ROUND, 5), "空") << "rows the schedule lacks";

    // The first row toggles between none and the first shot, whichever button.
    Click(Panel()._roundButtons[0]);
    EXPECT_EQ(Text(Kind::ROUND, 0), "第1杆");
    Click(Panel()._roundBackButtons[0]);
    EXPECT_EQ(Text(Kind::ROUND, 0), "空");
    Click(Panel()._roundBackButtons[0]);
    EXPECT_EQ(Panel().GetCacahData(Kind::ROUND, 0), 0);

    // Shots 0, -1, 2, 3: the second row steps past 0 and the held shots, never below -1.
    struct Step {
        bool up;
        int expected;
    };
    // The second row starts at -1. Up skips 0 and gives 1; up again skips 2 and 3 and gives 4;
    // down skips them back to 1; down skips 0 to -1; the last down stays there.
    for (const Step step : {Step{true, 1}, Step{true, 4}, Step{false, 1}, Step{false, -1}, Step{false, -1}}) {
        Click(step.up ? Panel()._roundButtons[1] : Panel()._roundBackButtons[1]);
        EXPECT_EQ(Panel().GetCacahData(Kind::ROUND, 1), step.expected) << (step.up ? "up" : "down");
    }

    // Events cycle -1, 6, 9, 10, 11, 14; pockets 0..5 and round again.
    Click(Panel()._eventButtons[0]);
    EXPECT_EQ(Text(Kind::EVENT, 0), BagEventFactory::GetEventName(14));
    Click(Panel()._eventButtons[0]);
    EXPECT_EQ(Text(Kind::EVENT, 0), BagEventFactory::GetEventName(-1));
    // The fourth row starts at -1, so the list begins with 6 and its last entry closes a full
    // round.
    const std::vector<int> cycle = {6, 9, 10, 11, 14, -1};
    for (int expected : cycle) {
        Click(Panel()._eventButtons[3]);
        EXPECT_EQ(Panel().GetCacahData(Kind::EVENT, 3), expected);
    }
    // The second row's pocket was 5, the last one, so one click wraps it to 0.
    Click(Panel()._siteButtons[1]);
    EXPECT_EQ(Text(Kind::SITE, 1), "左上角");

    ASSERT_TRUE(Panel().SaveData());
    const engine::Json rows = SavedRows();
    ASSERT_EQ(rows.size(), 6u) << "the missing rows are added";
    // The third row was never clicked and keeps its 7, although the panel shows it as random:
    // showing a value does not rewrite it. Its turn goes in as the number 2 and comes out as the
    // text "2". The two added rows hold no shot, pocket 0 and the random event.
    const std::vector<std::vector<std::string>> expected = {{"0", "1", "-1"},  {"-1", "0", "14"},
                                                            {"2", "0", "7"},   {"3", "2", "-1"},
                                                            {"-1", "0", "-1"}, {"-1", "0", "-1"}};
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r]["turn"], expected[r][0]) << r;
        EXPECT_EQ(rows[r]["site"], expected[r][1]) << r;
        EXPECT_EQ(rows[r]["item"], expected[r][2]) << r;
    }
    // Saving updates the fields of the row that was read and leaves fields the panel doesn't know
    // in place.
    EXPECT_EQ(rows[0]["note"], "kept");
}

TEST_F(ScheduleEditor, AnUnreadableSavedScheduleIsSetAsideAndAFailedWriteShowsATip) {
    // Only the site is bad here, yet the whole file is refused; the good turn and item are not
    // picked out of it.
    PutSchedule(R"({"root":{"bagEvent":[{"turn":"1","site":"x","item":"11"}]}})");
    Panel().Init(kStage);
    EXPECT_FALSE(engine::Files::Exists(folder.File("BagEvent9631.json")));
    // The name goes on after the dash, so the files are counted by their prefix. Exactly one shows
    // that the old schedule was moved once and not deleted.
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("BagEvent9631.json.unreadable-")) ++aside;
    EXPECT_EQ(aside, 1);
    for (int r = 0; r < SiteConfigComponent::kRows; ++r)
        EXPECT_EQ(Text(Kind::ROUND, r), "空") << "from the default, row " << r;

    // A folder in the file's place: the write fails and says so.
    std::filesystem::create_directory(folder.File("BagEvent9631.json"));
    // The inner folder keeps the outer one from being empty, so a plain remove could not clear the
    // way for the write either.
    std::filesystem::create_directory(folder.File("BagEvent9631.json/x"));
    EXPECT_FALSE(Panel().SaveData());
    const auto toasts = Toasts();
    // Stops the test before back() is called on an empty list, which is undefined.
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "袋口事件保存失败：BagEvent9631.json");
}

TEST_F(ScheduleEditor, TestPlayUsesThePanelAndLeavingLeavesTheScheduleForTheGame) {
    PutStages(StageType::Normal, {MakeStage(kStage, StageType::Normal,
                                            {{0, kSplitCueSpot.x, kSplitCueSpot.z},
                                             {1, kSplitFirst.x, kSplitFirst.z},
                                             {2, kSplitSecond.x, kSplitSecond.z}})});
    auto* editor = engine::GameObject::Create("StageEditor")->AddComponent<StageEditor>();
    editor->BuildWindows(UIMgr::Instance()->transform());
    // The editor starts on another type, and the stage was put under Normal, so the type is set
    // before the id is opened.
    editor->curStageType = StageType::Normal;
    editor->EnterEditorMode(kStage);
    RunSeconds(1);  // the stage opens behind the loading curtain
    ASSERT_EQ(editor->GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
    SiteConfigComponent& site = *editor->siteConfig;
    // First shot: gold on the top pocket; second shot: the telescope on the bottom one.
    Click(site._roundButtons[0]);
    Click(site._siteButtons[0]);
    Click(site._eventButtons[0], 4);
    Click(site._roundButtons[1]);
    Click(site._siteButtons[1], 4);
    Click(site._eventButtons[1], 3);
    Frames(3);

    GameEventManager& manager = *GameEventManager::Instance();
    // The recorders are put in before test play starts, so that its first placement and prediction
    // are caught.
    manager.bagEventDisplayer = &events;
    manager.bagPredictionDisplayer = &predictions;
    editor->TriggerMode();
    ASSERT_EQ(editor->GetCurrentMode(), StageEditor::EditorMode::TESTMODE);
    // At the start of test play the event of shot 0 is placed and the one of shot 1 is only
    // predicted, each once.
    EXPECT_EQ(events.calls, (std::vector<std::string>{"Place 11 1"}));
    EXPECT_EQ(predictions.calls, (std::vector<std::string>{"Show 10 4"}));

    editor->TriggerMode();
    editor->ExitEditorMode();
    EXPECT_FALSE(site.gameObject()->activeSelf());
    const engine::Json rows = SavedRows();
    ASSERT_EQ(rows.size(), 6u);
    // Whole objects are compared, so the row must hold these three fields as text and nothing
    // else.
    EXPECT_EQ(rows[0], (engine::Json{{"turn", "0"}, {"site", "1"}, {"item", "11"}}));
    EXPECT_EQ(rows[1], (engine::Json{{"turn", "1"}, {"site", "4"}, {"item", "10"}}));
    EXPECT_EQ(rows[2]["turn"], "-1");

    // The stage ships no schedule: the game plays the saved one.
    events.calls.clear();
    predictions.calls.clear();
    manager.Open();
    ASSERT_TRUE(StartStage(StageType::Normal, kStage));
    ASSERT_TRUE(manager.Controller());
    // The first shot is announced by hand. The placement and the prediction have to match those of
    // test play, this time from the schedule on disk.
    manager.OnPowerStart(0);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"Place 11 1"}));
    EXPECT_EQ(predictions.calls, (std::vector<std::string>{"Show 10 4"}));
}

}  // namespace
