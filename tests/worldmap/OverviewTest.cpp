// The stage overview's drum and city strip, and the country list's rows, over the shipped table
// (cities of ten stages: 101 holds 1-10, 201 11-20, 301 21-30).
#include <gtest/gtest.h>

#include <string>

#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIObject.h"
#include "map/popups/OverviewWindow.h"
#include "map/popups/StageOverviewWindow.h"
#include "support/HeadlessMatch.h"
#include "ui/UIMgr.h"
#include "worldmap/CountryRows.h"
#include "worldmap/StageScroll.h"

namespace {

// Checks the drum, the city strip and the country rows in a headless game by their sizes, indexes,
// sprites and texts. The drum and strip tests write the progress, show the window through Open and
// let game time run, because the centring, the cup and the strip's move need time to finish.
// ScrollTo replaces a finger: it moves the content and calls the scroll handler itself. The
// country row tests use StageOverviewWindow instead, and the last of them fills a city row made
// straight from its template.
class OverviewTest : public test::HeadlessMatch {
  protected:
    static OverviewWindow& Window() {
        return *dynamic_cast<OverviewWindow*>(UIMgr::Instance()->overviewWindow.Get());
    }
    static OW_StageScroll& Scroll() { return *dynamic_cast<OW_StageScroll*>(Window().stageScroll.Get()); }
    static PlayerData& Player() { return *UserDataMgr::PlayerData(); }
    void Open(int progress) {
        Player().NormalStageProgress = progress;
        Window().Show(false);
        Frames(2);
    }
    // The content moved to y, as a drag leaves it, and the scroller told.
    static void ScrollTo(float y) {
        // The handler gets an empty event, so the index has to come from the container's position,
        // which must be set first.
        Scroll().container->SetAnchoredPosition({0, y});
        Scroll().Scroll({});
    }
};

TEST_F(OverviewTest, AtProgressZeroTheDrumIsOneScreenHighCentresStageOneAndPlaysNoCup) {
    Open(0);
    // The height is progress * 140 + 1000, so with nothing won only the 1000 remains.
    EXPECT_FLOAT_EQ(Scroll().container->sizeDelta().y, 1000);
    RunSeconds(0.8);
    EXPECT_FLOAT_EQ(Scroll().container->anchoredPosition().y, 0);
    EXPECT_EQ(Scroll().index, 0);
    // By the end of this wait 2.8 s have passed, more than the 2 s after which the next test finds
    // the cup on, so a cup that is merely late would be caught.
    RunSeconds(2);
    EXPECT_FALSE(Scroll().go_cup->activeSelf());
    EXPECT_FALSE(Scroll().isPlayerCupAnimation);
}

TEST_F(OverviewTest, TheDrumCentresTheNextStageIndexesByWholeRowsAndPlaysTheCupOnceStopped) {
    Open(12);
    EXPECT_FLOAT_EQ(Scroll().container->sizeDelta().y, 12 * 140 + 1000);
    RunSeconds(0.8);
    EXPECT_EQ(Scroll().index, 12) << "stage 13";
    RunSeconds(1.2);
    EXPECT_TRUE(Scroll().go_cup->activeSelf());
    EXPECT_EQ(Scroll().animator_cup->GetInteger("combo"), 12 % 5 + 1);

    // 139 is one short of a 140 high row, so the index stays 0; 140 completes the row and gives 1.
    // No frame runs in between, so the handler itself must set these values.
    ScrollTo(139);
    EXPECT_EQ(Scroll().index, 0);
    EXPECT_FALSE(Scroll().go_cup->activeSelf()) << "a scroll hides the cup";
    EXPECT_FLOAT_EQ(Scroll().scrollStopTime, 0);
    ScrollTo(140);
    EXPECT_EQ(Scroll().index, 1);
    EXPECT_EQ(Scroll().cityGroup->city->ID, 101);
}

TEST_F(OverviewTest, RowsShrinkAndFadeWithTheirDistanceAndGoOffBeyondFour) {
    Open(20);
    RunSeconds(0.8);
    // Row 8 exactly at the centre.
    ScrollTo(8 * 140 + 70);
    // Rows 12 and 13 are switched on by hand, so row 13 being off afterwards shows that the
    // frame's update hid it.
    for (int i : {12, 13})
        Scroll().GetSlot(i)->Show();
    Frames(1);
    struct Case {
        int row;
        float alpha, scale;
        bool on;
    };
    // Scale falls by 0.15 a row: 1 at the centre, 0.7 at distance 2, 0.4 at distance 4. Row 12, at
    // distance 4, is fully transparent but still on; row 13, at 5, is off.
    for (const Case& c : {Case{8, 1, 1, true}, Case{10, 0.05f, 0.7f, true}, Case{6, 0.05f, 0.7f, true},
                          Case{12, 0, 0.4f, true}, Case{13, 0, 0, false}}) {
        SCOPED_TRACE(c.row);
        OW_StageSlot& row = *Scroll().GetSlot(c.row);
        EXPECT_EQ(row.gameObject()->activeSelf(), c.on);
        if (!c.on) continue;
        // The row's index is its signed distance from the centre, so row 6 has -2 and must look
        // the same as row 10.
        EXPECT_NEAR(row.index, static_cast<float>(c.row - 8), 0.001f);
        EXPECT_NEAR(row.transform()->localScale().x, c.scale, 0.001f);
        EXPECT_FLOAT_EQ(row.cg->alpha(), c.alpha);
    }
    EXPECT_EQ(Scroll().GetSlot(-1), nullptr);
}

TEST_F(OverviewTest, WonStagesShowTheirCupPicturesInTurnsOfFive) {
    Open(6);
    for (int stage = 1; stage <= 7; ++stage) {
        SCOPED_TRACE(stage);
        OW_StageSlot& row = *Scroll().GetSlot(stage - 1);
        EXPECT_EQ(row.StageID, stage);
        EXPECT_EQ(row.text_name->text(), "白沙港 - " + std::to_string(stage));
        // Stage 6 gives (6 - 1) % 5 = 0 and starts again with the first picture; stage 7 is the
        // next one to play and has no cup.
        const auto& want =
            stage == 7 ? row.noneCupSprite : row.cupSpriteList[static_cast<size_t>((stage - 1) % 5)];
        EXPECT_EQ(row.ui_cup->sprite(), want);
    }
}

TEST_F(OverviewTest, TheCityStripSwipesByACityButNotPastTheEndsNorDuringItsMove) {
    Open(25);
    RunSeconds(0.8);
    OW_CityGroup& strip = *Scroll().cityGroup;
    EXPECT_EQ(strip.city->ID, 301);
    EXPECT_EQ(strip.previousCity->ID, 201);
    strip.Swipe(10);
    EXPECT_EQ(strip.city->ID, 301) << "the city of the next stage is the last one reachable";
    strip.Swipe(-10);
    EXPECT_EQ(strip.city->ID, 201);
    EXPECT_EQ(strip.nextCity->ID, 301);
    strip.Swipe(-10);
    EXPECT_EQ(strip.city->ID, 201) << "within the move's 0.5 s";
    RunSeconds(0.6);
    EXPECT_EQ(Scroll().index, 10) << "the scroller centres the city's first stage";
    strip.Swipe(-10);
    RunSeconds(0.6);
    EXPECT_EQ(strip.city->ID, 101);
    EXPECT_FALSE(strip.img_previousCity->gameObject()->activeSelf());
    strip.Swipe(-10);
    EXPECT_EQ(strip.city->ID, 101);
    // A swipe of 0 must not start a move, or the swipe right after it would be ignored. The same
    // goes for the refused swipe past the first city.
    strip.Swipe(0);
    strip.Swipe(10);
    EXPECT_EQ(strip.city->ID, 201);
}

TEST_F(OverviewTest, CountryRowsGrowByTheirUnlockedCitiesWithAMedalPerCity) {
    Player().NormalStageProgress = 200;
    Player().CupSet = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    engine::Transform* root = UIMgr::Instance()->transform()->Find("StageOverviewWindow");
    auto* window = root->GetComponent<StageOverviewWindow>();
    window->Show(false);
    Frames(2);
    ASSERT_EQ(window->container->childCount(), 7);
    auto* first = window->container->GetChild(0)->GetComponent<SOW_CountrySlot>();
    EXPECT_EQ(first->citySlotList.size(), 3u);
    // 160 for the bare row, as checked below, plus 116 for each of the three cities: 160 + 348 =
    // 508.
    EXPECT_FLOAT_EQ(engine::ui::RectOf(first->gameObject())->sizeDelta().y, 508);
    ASSERT_EQ(first->medalSlotList.size(), 5u);
    EXPECT_EQ(first->medalSlotList[0]->look, SOW_MedalSlot::AllCups);
    EXPECT_EQ(first->medalSlotList[1]->look, SOW_MedalSlot::Unlocked);
    EXPECT_EQ(first->medalSlotList[3]->look, SOW_MedalSlot::Locked);
    EXPECT_EQ(first->citySlotList[0]->text_cupCount->text(), "10/10");
    EXPECT_FALSE(first->citySlotList[0]->go->activeSelf());
    window->Hide();
    Frames(1);
    EXPECT_EQ(window->container->childCount(), 0);

    Player().NormalStageProgress = 0;
    window->Show(false);
    Frames(2);
    auto* second = window->container->GetChild(1)->GetComponent<SOW_CountrySlot>();
    EXPECT_TRUE(second->citySlotList.empty());
    EXPECT_FLOAT_EQ(engine::ui::RectOf(second->gameObject())->sizeDelta().y, 160);
    EXPECT_EQ(second->medalSlotList.size(), 5u);
}

TEST_F(OverviewTest, ACityRowOfSixStagesIsSixCupsWideAndCountsItsCups) {
    auto* window =
        UIMgr::Instance()->transform()->Find("StageOverviewWindow")->GetComponent<StageOverviewWindow>();
    auto* country = window->countryRowTemplate->GetComponent<SOW_CountrySlot>();
    auto city = std::make_shared<City>();
    city->ID = 901;
    city->Name = "六关城";
    city->StageList = {1, 2, 3, 4, 5, 6};
    // Two cups leave stage 3 without one and the badge on; six fill the row and turn the badge
    // off.
    for (const std::vector<int>& cups : {std::vector<int>{1, 2}, std::vector<int>{1, 2, 3, 4, 5, 6}}) {
        Player().CupSet = cups;
        engine::GameObject* go = engine::Instantiate(country->citySlotTemplate.Get(), window->transform());
        go->SetActive(true);
        auto* row = go->GetComponent<SOW_CitySlot>();
        row->Init(city);
        EXPECT_FLOAT_EQ(row->container->sizeDelta().x, 804);
        EXPECT_EQ(row->text_cupCount->text(), std::to_string(cups.size()) + "/6");
        EXPECT_EQ(row->go->activeSelf(), cups.size() < 6) << "the badge waits for every cup";
        ASSERT_EQ(row->slotList.size(), 6u);
        EXPECT_EQ(row->slotList[2]->text_stage->text(), "Stage - 3");
        EXPECT_EQ(row->slotList[2]->go_Cup->activeSelf(), cups.size() == 6);
        EXPECT_TRUE(row->slotList[1]->go_Cup->activeSelf());
        engine::Destroy(go);
    }
}

}  // namespace
