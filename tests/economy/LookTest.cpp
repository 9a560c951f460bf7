// The economy's widgets and windows as a player sees them: drawn in a real window under Xvfb and
// read back. The pictures are kept beside the test output ("economy_*.png").
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EconomyFixture.h"
#include "data/config/GameItemConfig.h"
#include "economy/counters/CurrencyCtrls.h"
#include "economy/counters/DiamondsFrame.h"
#include "economy/counters/GameItemSlot.h"
#include "economy/counters/GoldFrame.h"
#include "economy/counters/ItemCountFrame.h"
#include "economy/energy/Energy.h"
#include "economy/energy/PhyFrame.h"
#include "economy/energy/PhyMgr.h"
#include "economy/energy/PlayerProfileCtrl.h"
#include "economy/windows/BuyGoldWindow.h"
#include "economy/windows/BuyRegretBallWindow.h"
#include "economy/windows/HNEW_RegretBallFrame.h"
#include "economy/windows/HPNotEnoughWindow.h"
#include "support/WindowCapture.h"

namespace {

using namespace economytest;

// Each test sets up player data, places widgets or opens windows, lets time run and takes a
// picture. Some pictures are then checked by counting pixels near an expected colour inside an
// element's rectangle, which shows that a shape was drawn without needing a reference picture. The
// capture system starts and stops once per suite, while the window is opened for each test.
class EconomyLook : public EconomyTest {
  protected:
    static void SetUpTestSuite() { test::WindowCapture::StartSuite(); }
    static void TearDownTestSuite() { test::WindowCapture::StopSuite(); }

    void SetUp() override {
        // Where no window can be opened, the test is skipped with the reason. The skip returns
        // from SetUp, so Open isn't tried.
        if (std::string why = test::WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(capture.Open(*runtime));
    }

    test::Picture Shot(const std::string& name) {
        // Two more frames let changes made just before the call reach the screen before it is
        // read.
        Frames(2);
        return capture.Shot("economy_" + name);
    }
    // Pixels of the colour within the element's rectangle on the screen.
    int CountIn(const test::Picture& shot, GameObject* go, int r, int g, int b) const {
        // Corners 0 and 2 lie diagonally opposite, bottom left and top right, so the two give the
        // whole rectangle.
        auto corners = ui::RectOf(go)->GetWorldCorners();
        const Vector2 lo = RectTransformUtility::WorldToScreenPoint(shell.uiCamera, corners[0]);
        const Vector2 hi = RectTransformUtility::WorldToScreenPoint(shell.uiCamera, corners[2]);
        // Scales screen units to drawable pixels: a drawable 540 wide for a screen width of 1080
        // gives 0.5. The same factor serves for the height, so both must have the same aspect
        // ratio.
        const float k = static_cast<float>(capture.window()->drawableWidth()) / Screen::width();
        const int h = capture.window()->drawableHeight();
        // Screen points count up from the bottom, picture rows down from the top, so the upper
        // edge gives the first row. With h = 1000 and k = 1, an element from y 100 to 300 covers
        // rows 700 to 900.
        return shot.Count(static_cast<int>(lo.x * k), h - static_cast<int>(hi.y * k),
                          static_cast<int>(hi.x * k), h - static_cast<int>(lo.y * k),
                          [&](const std::uint8_t* p) { return test::Near(p, r, g, b, 40); });
    }
    // Positions are relative to the element's anchors. Keep them apart, since a widget drawn over
    // another would spoil the pixel counts.
    template <typename T>
    T* Place(std::string_view path, Vector2 at) {
        T* made = Make<T>(path);
        ui::RectOf(made->gameObject())->SetAnchoredPosition(at);
        return made;
    }

    test::WindowCapture capture;
};

TEST_F(EconomyLook, TheWidgetsShowCoinsDiamondsAndEnergyAsTheirShapes) {
    PhyMgr::InstallStoreHook();
    SetGold(1234567);
    SetDiamonds(860);
    // Below three, so the bar shows its warning. It has to be set before the bar is made, because
    // the warning is decided when the bar is enabled.
    SetEnergy(2);
    UserDataMgr::SetLastReplyPhyTime(kNow.AddSeconds(-1));
    auto* gold = Place<GoldCtrl>(EconomyPaths::GoldCtrl, {-360, 800});
    auto* diamonds = Place<DiamondCtrl>(EconomyPaths::DiamondCtrl, {0, 800});
    Place<TicketCtrl>(EconomyPaths::TicketCtrl, {360, 800});
    auto* energy = Place<Energy>(EconomyPaths::Energy, {0, 600});
    Place<PlayerProfileCtrl>(EconomyPaths::PlayerProfile, {0, 300});
    Place<GoldFrame>(EconomyPaths::GoldFrame, {-360, 0});
    Place<DiamondsFrame>(EconomyPaths::DiamondsFrame, {0, 0});
    Place<PhyFrame>(EconomyPaths::PhyFrame, {360, 0});
    auto* goldSlot = Place<GameItemSlot>(EconomyPaths::GameItemSlot, {-360, -300});
    goldSlot->Init(GameItemIds::Gold, 1000);
    Place<GameItemSlot>(EconomyPaths::GameItemSlot, {-120, -300})->Init(GameItemIds::Diamonds, 30);
    auto* points = Place<GameItemSlot>(EconomyPaths::GameItemSlot, {120, -300});
    points->InitPoints(35);
    auto* done = Place<GameItemSlot>(EconomyPaths::GameItemSlot, {360, -300});
    done->Init(GameItemIds::RegretBall, 5);
    done->SetHook(true);
    Place<ItemCountFrame>(EconomyPaths::ItemCountFrame, {-360, -600});
    // Longer than a second, so the energy bar has refreshed its texts before the picture is taken.
    Seconds(1.2);
    test::Picture shot = Shot("widgets");

    // 1234567 is one million and 234 thousand; the last 567 are dropped, not rounded.
    EXPECT_EQ(gold->_text->text(), "1m234k");
    // The minimum counts are low thresholds: they prove that the shape is there and leave room for
    // scaling and blended edges.
    EXPECT_GT(CountIn(shot, gold->_btnGold->transform()->Find("Icon")->gameObject(), 0xF7, 0xB3, 0x2B), 100)
        << "a gold coin";
    EXPECT_GT(CountIn(shot, diamonds->_btnDiamond->transform()->Find("Icon")->gameObject(), 0x5A, 0xFF, 0xF9),
              100)
        << "a cyan diamond";
    EXPECT_GT(CountIn(shot, energy->transform()->Find("Pill/Bolt")->gameObject(), 0x0B, 0xFF, 0x00), 50)
        << "a green bolt";
    EXPECT_GT(CountIn(shot, energy->warning.Get(), 0xE6, 0x39, 0x46), 20) << "the red warning";
}

TEST_F(EconomyLook, TheTopUpWindows) {
    BuyGoldWindow* gold = BuyGoldWindow::OpenNew();
    Seconds(0.3);
    test::Picture shot = Shot("buy_gold");
    EXPECT_GT(CountIn(shot, gold->GoldIcon_image.Get(), 0xF7, 0xB3, 0x2B), 100);
    // Turns the open window to its time offer. That picture is kept for looking at and isn't
    // measured.
    EventMgr::Tigger(GameEvent::BuyConTime);
    Shot("buy_time");
    // Closed, with time to fade, so that it doesn't lie over the next window's picture.
    gold->OnBtn_Close();
    Seconds(0.3);

    ui().buyRegretBallWindow->Show();
    Seconds(0.3);
    Shot("buy_regret_balls");
}

TEST_F(EconomyLook, TheOutOfLivesWindowAndItsFrames) {
    Play(StageType::Normal);
    // A progress of 0 would show the regret ball as free instead of showing how many are owned.
    UserDataMgr::SetNormalStageProgress(4);
    SetRegretBalls(3);
    auto* window = dynamic_cast<HPNotEnoughWindow*>(ui().HPNotEnoughWindow.Get());
    ASSERT_NE(window, nullptr);
    window->Show();
    // The countdown starts at 5 and drops once a second, so 1.3 s and the two frames of the shot
    // land well inside the 4.
    Seconds(1.3);
    test::Picture shot = Shot("out_of_lives");
    EXPECT_EQ(window->regretBallFrame->text_downCount->text(), "4");
    EXPECT_GT(CountIn(shot, window->btn_return->gameObject(), 0x5C, 0x66, 0x7A), 1000)
        << "the grey quit button";

    // With no ball left, pressing the button swaps the regret frame for the item frame, which the
    // second picture shows.
    SetRegretBalls(0);
    window->regretBallFrame->OnBtn_RegretBall();
    Frame();
    Shot("out_of_lives_items");
}

}  // namespace
