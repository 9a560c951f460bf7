// The shop's screens in a real window under Xvfb (Mesa's software renderer), kept as pictures beside
// the test output to look at: the shop's tabs, the collection, the growth window, the quick shop,
// the purchase popup and the scripts' bag window.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "map/model/GameDataModel.h"
#include "shop/collection/CueTableWindow.h"
#include "shop/growth/CultivateWindow.h"
#include "shop/templates/ShopTemplatePaths.h"
#include "shop/templates/ShopTemplates.h"
#include "shop/windows/ShopContainerCtrl.h"
#include "shop/windows/ShopWindow.h"
#include "support/WindowCapture.h"

namespace {

using namespace shoptest;

// Draws the shop's screens in a real window and saves a picture of each. SetUp opens the capture
// on the runtime, places the windows and fills the wallet; the tests then open one screen after
// another, wait for it to settle and take a shot. Some shots must also hold a minimum of gold
// pixels, which catches a blank screen, while the others are only kept to look at.
class ShopLookTest : public ShopTest {
  protected:
    static void SetUpTestSuite() { test::WindowCapture::StartSuite(); }
    static void TearDownTestSuite() { test::WindowCapture::StopSuite(); }

    void SetUp() override {
        // An empty reason means a window can be opened. Otherwise the skip leaves SetUp here and
        // the test body does not run.
        if (std::string why = test::WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(capture.Open(*runtime));
        RegisterShopTemplates();
        PlaceShopWindows(shell);
        shell.canvas->AddComponent<GameDataModel>();
        Give(86500, 320);
    }

    // Runs three frames first so that the latest changes are drawn before the picture is taken.
    test::Picture Shot(const char* name) {
        Frames(3);
        return capture.Shot(name);
    }
    // Pixels near the game's gold accent.
    static int GoldPixels(const test::Picture& shot) {
        return shot.Count(0, 0, shot.width, shot.height,
                          [](const std::uint8_t* p) { return test::Near(p, 0xF7, 0xB3, 0x2B, 30); });
    }
    ShopContainerCtrl* OpenShop() {
        auto panel = Resources::Load<GameObject>(ShopTemplatePaths::ShopPanel);
        GameObject* made = Instantiate(panel.get(), shell.windowMgr->windowContainer.Get());
        Seconds(0.3);
        return made->GetComponent<ShopContainerCtrl>();
    }

    // Being a member of the derived class, it is destroyed before the ShopTest destructor resets
    // the singletons.
    test::WindowCapture capture;
};

TEST_F(ShopLookTest, TheShopsTabsTheCollectionAndTheGrowthWindowDraw) {
    ShopContainerCtrl* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_GT(GoldPixels(Shot("shop_items")), 500);
    shop->OnBtnClicked(2);
    EXPECT_GT(GoldPixels(Shot("shop_cues")), 500);
    shop->OnBtnClicked(4);
    Shot("shop_looks");
    shop->OnBtnClicked(1);
    shop->_shopModel->Execute("2", {});
    Seconds(0.3);
    Shot("shop_bought");
    // The popup is dereferenced next, so its absence has to end the test here.
    ASSERT_TRUE(shop->_popupWindow);
    Tap(shop->_popupWindow->_btnList[0]->gameObject());
    EXPECT_FALSE(shop->_popupWindow);
    // Puts the shop away so that it does not appear in the pictures of the windows that follow.
    shop->SetActive(false);
    Frames(2);

    ui().cueTableWindow->Show(false);
    Seconds(0.3);
    EXPECT_GT(GoldPixels(Shot("collection_cues")), 300);
    static_cast<CueTableWindow*>(ui().cueTableWindow.Get())->ShowTableSide();
    Seconds(0.3);
    Shot("collection_tables");
    ui().cueTableWindow->Hide(false);

    ui().CultivateWindow->Show(false);
    Seconds(0.5);
    EXPECT_GT(GoldPixels(Shot("growth")), 300);
    ui().CultivateWindow->Hide(false);

    // The cast reaches the Show that takes the kind of goods to open with.
    static_cast<ShopWindow*>(ui().ShopWindow.Get())->Show(ShopWindow::kRegretBalls);
    Seconds(0.3);
    Shot("quick_shop");
}

TEST_F(ShopLookTest, TheScriptsPanelsDraw) {
    // Gives the bag and the ticket count something to show before the panels open.
    Lua().AddBagItem(20001, 12);
    Lua().AddChallengeTicket(3);
    Lua().ShowMainPanel();
    Lua().ShowPointAndDiamondPanel();
    Frames(2);
    Shot("script_main");
    // Earlier panels are not hidden here; a panel shown comes on top of those already open.
    Lua().ShowBagsWindow();
    Frames(2);
    EXPECT_GT(GoldPixels(Shot("script_bag")), 300);
    Lua().ShowStagePanel();
    Frames(2);
    Shot("script_stage");
    Lua().ShowChallenegPanel();
    Frames(2);
    Shot("script_challenge");
}

}  // namespace
