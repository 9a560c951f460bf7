// The world map over the shipped country table (seven countries; chapter 0's cities hold stages 1-72,
// country c's first city stages 10c-9 .. 10c, the seventh 61-72; chapter 1's cities hold 73-200, 18 stages
// each for countries 1-5 (55 + 18c .. 72 + 18c, city 102 first), then 163-181 and 182-200): the first visit,
// the chapter buttons, the arrival after a city, the slots' looks, the country panel's cities, and a city's
// last stage won from the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/UserDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "hud/report/ReportWindow.h"
#include "map/MapTools.h"
#include "map/config/LocalData_Map.h"
#include "map/templates/MapTemplates.h"
#include "stages/config/LocalData_Stage.h"
#include "support/LogCapture.h"
#include "support/ScriptedMatch.h"
#include "towns/video/VideoWindow.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "worldmap/CountryPanel.h"
#include "worldmap/MapPanel.h"

namespace {

// Plays the world map in a scripted game by calling the panels' methods or tapping their objects,
// then runs time and reads the player data, the map and the video window. A travel shows in three
// places: NowCountryID changes at the start, mapLineCtl holds a line while the light moves, and
// the city's VideoWindow opens at the end. Seen marks the first visit as done and has to come
// before Open, or the journey from the start would play. Show(false) opens the map plainly; Show
// with a stage number tells it that this stage has been won.
class WorldMapTest : public test::ScriptedMatch {
  protected:
    static MapPanel& Map() { return *MapPanel::Current(); }
    static PlayerData& Player() { return *UserDataMgr::PlayerData(); }
    static VideoWindow& Window() { return *VideoWindow::Current(); }
    static bool WindowOn(int cityID) {
        return Window().gameObject()->activeSelf() && Window().city && Window().city->ID == cityID;
    }
    static void Seen() { UserDataMgr::AddGuideStep(GuideStep::FirstIntoStage); }
    // Counts the entries rather than looking one up, so a step recorded twice would show.
    static int Visits() {
        return static_cast<int>(std::count(Player().GuideStepSet.begin(), Player().GuideStepSet.end(),
                                           GuideStep::FirstIntoStage));
    }
    void Open() {
        Map().Show(false);
        Frames(2);
    }
    void Close() {
        Map().Hide(false);
        Frames(2);
    }
    // The marker stands on the country's anchor.
    static bool MarkerOn(int countryID) {
        const engine::Vector3 at = Map().nowCountryLightPoint->position();
        const engine::Vector3 sign = Map().SlotOf(countryID)->sign->position();
        return std::abs(at.x - sign.x) < 0.5f && std::abs(at.y - sign.y) < 0.5f;
    }
};

TEST_F(WorldMapTest, TheFirstVisitTravelsFromTheStartIntoTheFirstCountrysCityAndOnlyOnce) {
    // Country 5 is not the first one, so the check below shows that the first visit overrides the
    // stored country.
    Player().NowCountryID = 5;
    Open();
    EXPECT_EQ(Visits(), 1);
    EXPECT_EQ(Player().NowCountryID, LocalData_Map::Instance().GetFristCountryID());
    MapLineCtl& lines = *Map().mapLineCtl;
    ASSERT_TRUE(lines.line);
    // A line is named by where it leaves and where it arrives, and 0 stands for the start, which
    // is no country.
    EXPECT_EQ(lines.line->gameObject()->name(), "0_1");
    const engine::Vector3 start = lines.line->GetWorldPosition(0);
    EXPECT_NEAR(lines.lightPoint->position().x, start.x, 0.5f);
    EXPECT_NEAR(lines.lightPoint->position().y, start.y, 0.5f);
    EXPECT_TRUE(lines.mask->activeSelf());

    // The waits add up: nothing has opened by 1.7 s, the line and the mask are gone at 1.9 s, and
    // the city is open at 3 s, after the zoom.
    RunSeconds(1.7);
    EXPECT_FALSE(Window().gameObject()->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(lines.line) << "the end action hides the line";
    EXPECT_FALSE(lines.mask->activeSelf());
    RunSeconds(1.1);
    EXPECT_TRUE(WindowOn(101)) << "the first country's chapter-0 city";
    EXPECT_FALSE(Map().gameObject()->activeSelf());
    EXPECT_EQ(Map().transform()->localScale().x, 1) << "the zoom is undone once hidden";
    EXPECT_TRUE(MarkerOn(1));

    Window().Hide(false);
    Open();
    RunSeconds(3);
    EXPECT_EQ(Visits(), 1);
    EXPECT_FALSE(lines.line);
    EXPECT_FALSE(Window().gameObject()->activeSelf());
}

TEST_F(WorldMapTest, TheRightButtonWaitsForTheChaptersLastStageAndNextMovesToTheFirstCountry) {
    Seen();
    // Chapter 0 ends with stage 72, so 71 is the last progress at which the button is blocked and
    // 72 the first at which it works.
    for (int progress : {71, 72}) {
        SCOPED_TRACE(progress);
        Player().NormalStageProgress = progress;
        Player().NowCountryID = 7;
        Open();
        // At 72 the map opens on chapter 1, the chapter of the next stage.
        if (progress == 72) {
            EXPECT_EQ(Map().index, 1);
            Map().OnBtn_Prev();
            RunSeconds(0.5);
        }
        EXPECT_EQ(Map().index, 0);
        EXPECT_FALSE(Map().btn_left->gameObject()->activeSelf());
        EXPECT_TRUE(Map().btn_right->gameObject()->activeSelf());
        EXPECT_EQ(Map().btn_right->interactable(), progress == 72);
        EXPECT_EQ(Map().img_right->color() == Map().rightColor, progress == 72) << "grey until then";
        // At 71 this call must change nothing, even though it goes straight to the method and not
        // through the greyed button. At 72 it turns to chapter 1 and moves the player from country
        // 7 to country 1.
        Map().OnBtn_Next();
        RunSeconds(0.5);
        EXPECT_EQ(Map().index, progress == 72 ? 1 : 0);
        EXPECT_EQ(Player().NowCountryID, progress == 72 ? 1 : 7);
        Close();
    }
}

TEST_F(WorldMapTest, ArrivingAfterACityTravelsOnUnlessItEndsTheChapterShown) {
    Seen();
    // The panel hidden: after a chapter's last stage it opens on the next chapter and carries the player
    // into the first country's city of that chapter (city 102 after stage 72, ... 105 after 460).
    for (int chapter = 1; chapter <= 4; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        const int end = LocalData_Stage::GetLvEndStage(chapter - 1);
        Player().NormalStageProgress = end;
        Player().NowCountryID = 7;
        Map().Show(end);
        Frames(1);
        EXPECT_EQ(Map().index, chapter);
        // The country changes as the travel begins, one frame after Show; the window follows once
        // the line has been run.
        EXPECT_EQ(Player().NowCountryID, 1);
        ASSERT_TRUE(Map().mapLineCtl->line);
        EXPECT_EQ(Map().mapLineCtl->line->gameObject()->name(), "7_1");
        RunSeconds(3);
        EXPECT_TRUE(WindowOn(101 + chapter));
        Window().Hide(false);
        Close();
    }

    // Shown on chapter 0 when stage 72 is won: the marker moves, nothing else.
    Player().NormalStageProgress = 71;
    // The order matters: the map is opened at 71, so it shows chapter 0, and only then is the
    // progress raised and the win reported to the visible map. Opened at 72 it would start on
    // chapter 1.
    Player().NowCountryID = 7;
    Open();
    Player().NormalStageProgress = 72;
    Map().Show(72);
    RunSeconds(3);
    EXPECT_EQ(Map().index, 0);
    EXPECT_EQ(Player().NowCountryID, 1);
    EXPECT_TRUE(MarkerOn(1));
    EXPECT_FALSE(Map().mapLineCtl->line);
    EXPECT_FALSE(Window().gameObject()->activeSelf());
    Close();

    // After the last stage no country follows: logged, and the player stays where they are.
    const int last = LocalData_Map::Instance().GetCountry(7)->CityList.back()->GetMaxStageID();
    // Created before Show so that the message falls within the capture. The player is still in
    // country 1 from the step before.
    test::LogCapture log;
    Map().Show(last);
    RunSeconds(3);
    EXPECT_TRUE(log.Contains("no country holds stage " + std::to_string(last + 1)));
    EXPECT_EQ(Player().NowCountryID, 1);
    EXPECT_FALSE(Map().mapLineCtl->line);
    EXPECT_FALSE(Window().gameObject()->activeSelf());
}

TEST_F(WorldMapTest, SlotsShowTheCurrentCountryLocksChestsAndCups) {
    Seen();
    // What a slot shows follows from the progress, not from NowCountryID, which this test never
    // sets: at progress 12 the next stage is 13, in country 2, so that slot is the enlarged one
    // with icon 1 and sign 1.5, while the others have 0.7 and 1. A city with a chest shows it
    // until the city is won, with look 1 on the current country and 0 on a locked one.
    struct Case {
        int progress;
        int country;
        float icon, sign;
        bool locked, chest;
        int chestLook;  // -1: none
        // The expected cup is country % 5 + 1: 2 for country 1, 5 for 4, 1 for 5 and 2 for 6.
        int cup;        // 0: none
    };
    // Every city of chapter 0 holds a stage that unlocks a cue or a table; on chapter 1 (from
    // progress 72) country 4's city 127-144 holds none.
    for (const Case& c :
         {Case{12, 2, 1, 1.5f, false, true, 1, 0}, Case{12, 1, 0.7f, 1, false, false, -1, 2},
          Case{12, 3, 0.7f, 1, true, true, 0, 0}, Case{71, 4, 0.7f, 1, false, false, -1, 5},
          Case{71, 5, 0.7f, 1, false, false, -1, 1}, Case{71, 6, 0.7f, 1, false, false, -1, 2},
          Case{71, 7, 1, 1.5f, false, true, 1, 0}, Case{85, 4, 0.7f, 1, true, false, -1, 0},
          Case{135, 4, 1, 1.5f, false, false, -1, 0}, Case{144, 4, 0.7f, 1, false, false, -1, 5}}) {
        SCOPED_TRACE("progress " + std::to_string(c.progress) + ", country " + std::to_string(c.country));
        Player().NormalStageProgress = c.progress;
        Open();
        RunSeconds(0.4);
        CountrySlot& slot = *Map().SlotOf(c.country);
        EXPECT_FLOAT_EQ(slot.trans_icon->localScale().x, c.icon);
        EXPECT_FLOAT_EQ(slot.sign->localScale().x, c.sign);
        EXPECT_EQ(slot.isUnLock, !c.locked);
        EXPECT_FLOAT_EQ(slot.trans_lock->localScale().x, c.locked ? 1 : 0);
        EXPECT_EQ(slot.chestImage->gameObject()->activeSelf(), c.chest);
        if (c.chestLook >= 0) {
            EXPECT_EQ(slot.chestImage->sprite(), slot.chestSpriteList[static_cast<size_t>(c.chestLook)]);
        }
        EXPECT_EQ(slot.cupShow->activeSelf(), c.cup != 0);
        if (c.cup) {
            EXPECT_EQ(slot.cupShow->GetComponent<engine::Animator>()->GetInteger("combo"), c.cup);
        }
        Close();
    }
}

TEST_F(WorldMapTest, TappingTheCurrentCountryEntersAtOnceAndAnotherTravelsFirst) {
    Seen();
    // Next is stage 26 in country 3, so countries 1 to 3 are open and 4 is locked.
    Player().NormalStageProgress = 25;
    Player().NowCountryID = 3;
    Open();
    Map().SlotOf(2)->OnBtn();
    EXPECT_EQ(Player().NowCountryID, 2);
    EXPECT_EQ(Map().mapLineCtl->line->gameObject()->name(), "3_2");
    RunSeconds(2.9);
    EXPECT_TRUE(WindowOn(201));
    Window().Hide(false);

    Open();
    // The player now stands in country 2, so no line is drawn and 1.1 s are enough, where the
    // travel above was given 2.9 s.
    Map().SlotOf(2)->OnBtn();
    EXPECT_FALSE(Map().mapLineCtl->line);
    RunSeconds(1.1);
    EXPECT_TRUE(WindowOn(201));
    Window().Hide(false);

    // A locked country: only the click.
    Open();
    Map().SlotOf(4)->OnBtn();
    RunSeconds(3);
    EXPECT_EQ(Player().NowCountryID, 2);
    EXPECT_FALSE(Window().gameObject()->activeSelf());
}

TEST_F(WorldMapTest, TheCountryPanelUnlocksACityOnceAndOpensOnTheLastUnlockedPage) {
    // Stage 80 lies in city 102, which holds 73 to 90, so that city is open with 80 - 72 = 8 of
    // its 18 stages won and the one after it is locked.
    Player().NormalStageProgress = 80;
    auto* panel = UIMgr::Instance()->transform()->Find("CountryPanel")->GetComponent<CountryPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Show(LocalData_Map::Instance().GetCountry(1));
    Frames(2);
    ASSERT_EQ(panel->slotList.size(), 5u);
    EXPECT_EQ(panel->crollDrag->index, 1);
    EXPECT_EQ(panel->text_cityName->text(), "琥珀谷");
    CitySlot& city = *panel->slotList[1];
    EXPECT_TRUE(city.IsNow());
    EXPECT_EQ(city.text_progress->text(), "8/18");
    EXPECT_TRUE(city.go_lock->activeSelf());
    EXPECT_TRUE(city.go_lock->GetComponent<engine::Animator>()->enabled()) << "the unlocking plays";
    // The unlock is recorded as soon as the panel shows the city, not when the animation ends, and
    // the record is what keeps it from playing twice.
    EXPECT_EQ(std::count(Player().CityUnLockIDSet.begin(), Player().CityUnLockIDSet.end(), 102), 1);
    CitySlot& locked = *panel->slotList[2];
    EXPECT_TRUE(locked.go_lock->activeSelf());
    EXPECT_FALSE(locked.go_lock->GetComponent<engine::Animator>()->enabled());
    EXPECT_EQ(locked.text_progress->text(), "0/18");
    panel->Hide(false);
    Frames(1);
    // Hiding empties the list, so city and locked must not be used from here on; the next Show
    // builds new slots.
    EXPECT_TRUE(panel->slotList.empty());

    panel->Show(LocalData_Map::Instance().GetCountry(1));
    Frames(2);
    // City 102 is already in the set, so its lock is off from the start, go_lock2 is on and no
    // second entry is added.
    EXPECT_FALSE(panel->slotList[1]->go_lock->activeSelf());
    EXPECT_TRUE(panel->slotList[1]->go_lock2->activeSelf());
    EXPECT_EQ(std::count(Player().CityUnLockIDSet.begin(), Player().CityUnLockIDSet.end(), 102), 1);
    panel->Hide(false);

    // No unlocked city: the first page.
    Player().NormalStageProgress = 0;
    panel->Show(LocalData_Map::Instance().GetCountry(3));
    Frames(2);
    EXPECT_EQ(panel->crollDrag->index, 0);
    EXPECT_EQ(panel->text_cityName->text(), "珊瑚礁");
}

TEST_F(WorldMapTest, FromTheNodeMapThroughTheCurrentCountryACitysLastStageWonMovesTheMarkerOn) {
    // Stage 10, the last of city 101, as a single straight pot.
    PutStages(StageType::Normal, {MakeStage(10, StageType::Normal, {{0, -8, 0}, {1, 4, 2}})});
    Seen();
    // One stage short of the city's end: winning stage 10 completes city 101 and makes country 2
    // the next one.
    Player().NormalStageProgress = 9;
    Player().NowCountryID = 1;
    engine::Transform* entrance = MapRightEntrances({nullptr, nullptr, UIMgr::Instance()});
    ASSERT_NE(entrance, nullptr);
    Tap(entrance->Find("WorldMapEntrance")->gameObject());
    RunSeconds(0.3);
    EXPECT_TRUE(Map().gameObject()->activeSelf());
    EXPECT_FALSE(UIMgr::Instance()->MapContainer->gameObject()->activeSelf());

    Tap(Map().SlotOf(1)->icon->gameObject());
    RunSeconds(1.2);
    ASSERT_TRUE(WindowOn(101));
    EXPECT_EQ(Window().minVideoSlot->Stage(), 10);
    RunSeconds(1);
    Tap(Window().go_btn_start.Get());
    // Stage can still be null while the game starts, so the condition tests it before reading
    // StageID.
    ASSERT_TRUE(
        RunUntil([] { return GameCtl::Instance()->Stage && GameCtl::Instance()->Stage->StageID == 10; }, 3));
    ASSERT_TRUE(ClearTheTable());
    EXPECT_EQ(Player().NormalStageProgress, 10);
    auto* report = dynamic_cast<ReportWindow*>(UIMgr::Instance()->ReportWindow.Get());
    ASSERT_TRUE(RunUntil([report] { return report->gameObject()->activeSelf(); }, 3));
    RunSeconds(1.5);
    Tap(report->btn_Confirm->gameObject());

    // The cup, then on to the world map, the next country and its city.
    ASSERT_TRUE(RunUntil([] { return Player().NowCountryID == 2; }, 4));
    EXPECT_TRUE(Map().gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([] { return WindowOn(201); }, 4));
    EXPECT_EQ(Window().minVideoSlot->Stage(), 11);
    EXPECT_TRUE(MarkerOn(2));
}

}  // namespace
