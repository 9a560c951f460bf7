// The node map in a real window under Xvfb: the pages, the nodes and the stage popup are drawn.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "MapFixture.h"
#include "engine/core/Clock.h"
#include "engine/render/gl/DesktopWindow.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/ui/UI.h"
#include "map/buildings/BuildingContainerCtrl.h"
#include "map/buildings/BuildingNodeCtrl.h"
#include "map/model/nodes/StageModeNodes.h"
#include "map/model/nodes/TreasureNode.h"
#include "map/nodes/AINodeCtl.h"
#include "map/templates/MapTemplatePaths.h"
#include "rewards/dice/DiceTemplates.h"
#include "rewards/dice/GuessDiceWindow.h"
#include "rewards/dice/ItemDiceWindow.h"
#include "stages/config/TreasureReport.h"
#include "support/Xvfb.h"

namespace {

// Draws the map into a desktop window on a virtual display and checks it by counting pixels of a
// colour near an element's centre. The display and the glyph atlas are made once for the suite,
// while each test opens its own window. The thresholds are loose so that scaling and soft edges do
// not matter; the saved pictures are there to be looked at.
class MapWindowTest : public maptest::MapTest {
  protected:
    static void SetUpTestSuite() {
        display = std::make_unique<test::Xvfb>();
        atlas = engine::GlyphAtlas::CreateDefault();
    }
    static void TearDownTestSuite() {
        atlas.reset();
        display.reset();
    }
    void SetUp() override {
        // Without a display or a font the tests are skipped rather than failed. The skip returns
        // from SetUp before a window exists, and TearDown still runs, so it must cope with an
        // empty pointer.
        if (!display->running()) GTEST_SKIP() << display->reason();
        if (!atlas) GTEST_SKIP() << "no CJK font installed";
        ::setenv("DISPLAY", display->display().c_str(), 1);
        engine::WindowOptions options;
        options.vsync = false;
        // The window can only open once DISPLAY names the virtual screen, which is why the
        // variable is set first.
        window = engine::DesktopWindow::Open(options, atlas);
        ASSERT_TRUE(window);
        engine::ui::SetGlyphSource(atlas);
        window->Attach(*runtime);
        // Shot reads the captured pixels, so capturing has to be on before the first picture.
        window->SetCaptureFrames(true);
    }
    void TearDown() override {
        window.reset();
        // The interface must let go of the atlas here, since the suite's reference to it is
        // dropped after the last test.
        engine::ui::SetGlyphSource(nullptr);
    }
    test::Picture Shot(const char* name) {
        // Two frames let the latest changes reach the captured picture.
        Frames(2);
        test::Picture shot{window->drawableWidth(), window->drawableHeight(), window->capturedPixels()};
        shot.Save(std::filesystem::path(::testing::TempDir()) / (std::string(name) + ".png"));
        return shot;
    }
    // An element's centre in the window's pixels (rows from the top).
    std::pair<int, int> Pixel(engine::GameObject* go) const {
        const engine::Vector2 at = ScreenCenter(go);
        // Screen points count on a width of 1080, while the window may be smaller. In a window 540
        // by 960 the factor is 0.5, and the point (540, 960) becomes column 270 and row 960 - 480
        // = 480.
        const float k = static_cast<float>(window->drawableWidth()) / 1080.0f;
        // Screen points rise from the bottom but picture rows run down from the top, hence the
        // subtraction.
        return {static_cast<int>(at.x * k), window->drawableHeight() - static_cast<int>(at.y * k)};
    }

    static inline std::unique_ptr<test::Xvfb> display;
    static inline std::shared_ptr<engine::GlyphAtlas> atlas;
    std::unique_ptr<engine::DesktopWindow> window;
};

TEST_F(MapWindowTest, TheMapDrawsItsRoadItsNodesAndTheStagePopup) {
    Boot(0, 3);
    test::Picture shot = Shot("map");
    // The open node is a yellow ball, the locked one grey.
    auto [x1, y1] = Pixel(View("1")->gameObject());
    auto [x2, y2] = Pixel(View("2")->gameObject());
    auto yellow = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 160 && p[2] < 80; };
    auto grey = [](const std::uint8_t* p) { return test::Near(p, 92, 102, 122, 16); };
    // The box is 70 pixels on a side, about 4900 in all, of which only 100 need the colour.
    EXPECT_GT(shot.Count(x1 - 35, y1 - 35, x1 + 35, y1 + 35, yellow), 100);
    EXPECT_GT(shot.Count(x2 - 35, y2 - 35, x2 + 35, y2 + 35, grey), 100);
    // No yellow at all may appear around the locked node, so a ball drawn in the wrong state is
    // caught even if some grey is there too.
    EXPECT_EQ(shot.Count(x2 - 35, y2 - 35, x2 + 35, y2 + 35, yellow), 0);

    Tap(View("1")->gameObject());
    ASSERT_EQ(MapPopups().size(), 1u);
    shot = Shot("stage_popup");

    // The navy panel fills the middle of the screen.
    const int w = shot.width, h = shot.height;
    // Dark blue: blue leads red by more than 20 but stays under 90, which leaves out bright blues
    // and greys.
    auto navy = [](const std::uint8_t* p) { return p[2] > p[0] + 20 && p[2] < 90; };
    // The box covers half the width and a third of the height, one sixth of the picture. A
    // thirtieth of the picture is thus a fifth of the box.
    EXPECT_GT(shot.Count(w / 4, h / 3, w * 3 / 4, h * 2 / 3, navy), w * h / 30);

    // The two popups that follow are only drawn and saved; nothing about their look is asserted.
    MapUIMgr::Instance()->PopupWindowGlobal(
        MapTemplatePaths::Box, TreasureReportInfo{2, {{"chest_gold", {{100, 150}, {1000, 2}}}}}, {});
    Shot("chest_popup");
    MapUIMgr::Instance()->PopupWindowGlobal(MapTemplatePaths::PWTreasureWindow, TreasureInfo{1, 1}, {});
    Shot("treasure_popup");
}

TEST_F(MapWindowTest, TheAIDuelsNodeAndPopupAreDrawn) {
    Boot(0, 3);
    // The stars are stored before InitNode runs, so that the view finds two of them when it fills
    // itself.
    UserDataMgr::SetAIStageStar(2, 2);
    auto node = std::make_shared<AINode>("2", 2, "");
    node->Active = true;
    NodeCtrl* beside = View("1");
    auto found = engine::Resources::Load<engine::GameObject>(MapTemplatePaths::AINode);
    ASSERT_TRUE(found);
    auto* view = engine::Instantiate(found.get(), beside->transform()->parent())->GetComponent<AINodeCtl>();
    // The view is placed beside and above node 1, so that neither covers the other in the picture.
    view->transform()->SetPosition(beside->transform()->position() + engine::Vector3(-1.5f, 3.0f, 0));
    view->uid = "2";
    view->InitNode(node);
    test::Picture shot = Shot("ai_node");
    // Two of its three stars are lit.
    auto gold = [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 150 && p[1] < 200 && p[2] < 80; };
    int lit = 0;
    for (const auto& star : view->starList) {
        auto [x, y] = Pixel(star.Get());
        // A star counts as lit only if its object is active and more than 30 of the roughly 144
        // pixels around its centre are gold.
        lit += star->activeSelf() && shot.Count(x - 6, y - 6, x + 6, y + 6, gold) > 30 ? 1 : 0;
    }
    EXPECT_EQ(lit, 2);
    view->OnValidClicked();
    ASSERT_EQ(MapPopups().size(), 1u);
    Shot("ai_popup");
}

// A page with a locked building and a finished one carrying its gold machine.
TEST_F(MapWindowTest, TheBuildingsAndTheGoldMachineAreDrawn) {
    Boot(0, 3);
    BuildingsModel& buildings = *GameDataModel::Instance()->_buildingModel;
    // The building is opened first and finished second.
    buildings.SetActive("1", true);
    buildings.FinishNode("1");
    // Building 1 makes half a coin a second: 24 031 s later it holds 12k, 31 s into a minute.
    engine::Clock::Set(engine::Clock::Now().AddSeconds(24031));
    // The pages are listed from the highest to the lowest, so the last one is page 1, where
    // building 1 stands.
    auto* view = Screen().GetMaps().back()->GetComponent<BuildingContainerCtrl>()->FindBuildingCtrl("1");
    ASSERT_NE(view, nullptr);
    // The view is filled again from the model after the clock was moved, so it shows the finished
    // state with the machine's present amount.
    view->InitNode(buildings.FindBuilding("1"));
    Frames(5);
    // Half a coin a second over 24 031 seconds is a little over 12 015, shortened to 12k. The time
    // is the rest after 400 whole minutes.
    EXPECT_EQ(view->goldMachineCtr->_txtAmount->text(), "12k");
    EXPECT_EQ(view->goldMachineCtr->_txtTime->text(), "0:31");
    test::Picture shot = Shot("map_buildings");
    // The machine's coin is gold; the locked building 2 is grey.
    auto [cx, cy] = Pixel(view->goldMachineCtr->goldMachineGO.Get());
    auto gold = [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 150 && p[1] < 200 && p[2] < 80; };
    // Rows count downwards, so the box from cy - 40 to cy lies above the machine's centre.
    EXPECT_GT(shot.Count(cx - 25, cy - 40, cx + 25, cy, gold), 50);

    // The level-up window of the finished building and the gamble popup of building 2.
    view->_btnLevelUp->onClick.Invoke();
    Seconds(0.5);
    Shot("building_levelup");
    // The level-up window is removed so that it does not cover the popup in the next picture.
    engine::Destroy(shell.windowMgr->windowContainer->GetChild(0)->gameObject());
    buildings.SetActive("2", true);
    Screen().GetMaps().back()->GetComponent<BuildingContainerCtrl>()->FindBuildingCtrl("2")->PopupWindow();
    Seconds(0.5);
    Shot("building_gamble");
}

// The guess-dice window after a throw: three dice and the record of the throws.
TEST_F(MapWindowTest, TheGuessDiceWindowShowsTheThrownDiceAndTheRecord) {
    // The dice templates are registered before the map boots and before any window is opened from
    // them.
    RegisterDiceTemplates();
    Boot(0, 3);
    UserDataMgr::AddChallengeDiceRecord({2, 5, 6});
    // This local name hides the fixture's desktop window inside the test; Shot still takes its
    // pictures from the member.
    GuessDiceWindow* window = GuessDiceWindow::OpenNew(1, nullptr);
    ASSERT_NE(window, nullptr);
    Frames(5);
    window->toggles[1]->SetIsOn(true);
    Shot("guessdice_bet");
    window->btnRules->onClick.Invoke();
    Seconds(0.4);
    Shot("guessdice_rules");
    window->introduceModal->OnBtn_Close();
    Seconds(0.4);
    EXPECT_FALSE(window->introduceModal->gameObject()->activeSelf());
    window->OnBtn_Begin();
    // The wait is built from the window's own constants plus a tenth of a second, so it stays
    // right if the timings are changed.
    Seconds(GuessDiceWindow::kThrowTime + GuessDiceWindow::kShowTime + 0.1);
    window->go_record->SetActive(true);
    // The record list is shown by hand here, so it is rebuilt by hand as well.
    window->go_record->GetComponent<GDW_RecordFrame>()->Rebuild();
    Frames(3);
    ASSERT_EQ(window->NewList.size(), 3u);
    test::Picture shot = Shot("guessdice");
    // The dice are ivory.
    auto [x, y] = Pixel(window->diceAnimatorCtl->result.Get());
    auto ivory = [](const std::uint8_t* p) { return p[0] > 230 && p[1] > 225 && p[2] > 200 && p[2] < 235; };
    // The box is 400 by 120 pixels around the result, wide enough for three dice side by side.
    EXPECT_GT(shot.Count(x - 200, y - 60, x + 200, y + 60, ivory), 1000);
}

// The item dice window with a stake placed on the small bet.
TEST_F(MapWindowTest, TheItemDiceWindowShowsTheBetsAndTheStake) {
    RegisterDiceTemplates();
    Boot(0, 3);
    // The stake needs gold to draw on; the slider below then picks 2500, less than the 5000 added
    // here.
    UserDataMgr::AddGold(5000);
    UserDataMgr::ResertGameSetCameraFalse();  // shown at once
    ItemDiceWindow* window = ItemDiceWindow::OpenNew(nullptr);
    ASSERT_NE(window, nullptr);
    Frames(5);
    window->operateFrame->toggleList[0]->SetIsOn(true);
    Seconds(0.5);
    Shot("itemdice_items");
    // The test takes the first slot as the gold one and keeps the pointer, to compare it with the
    // slot placed on the bet at the end.
    StakeItemSlot* gold = window->selectItemFrame->slotList[0].Get();
    gold->OnBtn();
    window->selectCountModal->slider->SetValue(2500);
    Seconds(0.5);
    Shot("itemdice_amount");
    window->selectCountModal->OnBtn_Confirm();
    Seconds(1);
    // Confirming the amount is what puts the chosen slot into the operate frame.
    EXPECT_EQ(window->operateFrame->StakeItemSlot.Get(), gold);
    Shot("itemdice");
}

}  // namespace
