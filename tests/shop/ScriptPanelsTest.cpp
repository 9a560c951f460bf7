// The scripts' own panels (assets/Lua/panels.lua) on their templates: the bag window with the
// wallet's items, the backend's points and diamonds, the lobby's main panel and the stage and
// challenge panels with the entry points they lead to.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/config/GameItemConfig.h"
#include "services/NetWorkMgr.h"
#include "services/NetWorkScriptExports.h"
#include "shop/templates/ShopTemplatePaths.h"
#include "shop/templates/ShopTemplates.h"
#include "shop/windows/ShopEnteranceCtrl.h"

namespace {

using namespace shoptest;

class ScriptPanelsTest : public ShopTest {
  protected:
    ScriptPanelsTest() {
        RegisterShopTemplates();
        RegisterNetWorkScriptExports();
        LuaGameHooks::SetStartGame([this](LuaStageRequest request) {
            started.push_back(request.stageType);
            return true;
        });
    }

    // The panel made from the template name under the window container, or null.
    GameObject* Panel(const std::string& name) const {
        Transform* found = shell.windowMgr->windowContainer->Find(name + "(Clone)");
        return found ? found->gameObject() : nullptr;
    }
    static std::string TextAt(GameObject* go, const std::string& path) {
        Transform* t = go->transform()->Find(path);
        return t ? t->GetComponent<ui::Text>()->text() : "<missing " + path + ">";
    }
    static GameObject* At(GameObject* go, const std::string& path) {
        Transform* t = go->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Name and count of every row of the bag window.
    std::vector<std::string> BagRows() const {
        std::vector<std::string> rows;
        Transform* content = Panel("BagsWindow")->transform()->Find("Panel/Fill/List/Viewport/Content");
        for (int i = 0; i < content->childCount(); ++i) {
            GameObject* row = content->GetChild(i)->gameObject();
            rows.push_back(TextAt(row, "Name") + " " + TextAt(row, "Count"));
        }
        return rows;
    }

    std::vector<int> started;
};

TEST_F(ScriptPanelsTest, TheBagWindowListsTheWalletsItemsWithTheirCountsAndFollowsTheBag) {
    Lua().ShowBagsWindow();
    GameObject* window = Panel("BagsWindow");
    ASSERT_NE(window, nullptr);
    const std::string telescope = LocalText("item_telescope");
    const std::string regret = LocalText("item_regret_ball");
    // A new wallet holds two telescopes and two regret balls.
    EXPECT_EQ(BagRows(), (std::vector<std::string>{telescope + " x2", regret + " x2"}));
    Transform* icon =
        window->transform()->Find("Panel/Fill/List/Viewport/Content")->GetChild(0)->Find("Icon");
    ASSERT_TRUE(icon->GetComponent<ui::Image>()->sprite());
    EXPECT_EQ(icon->GetComponent<ui::Image>()->sprite()->name, "GameItem/" + telescope);

    // While it is open the rows follow the bag.
    Lua().AddBagItem(20001, 3);
    Lua().AddBagItem(GameItemIds::RegretBall, -2);
    EXPECT_EQ(BagRows(), (std::vector<std::string>{telescope + " x2", LocalText("fragment_name_6") + " x3"}));
    EXPECT_FALSE(At(window, "Panel/Fill/Empty")->activeSelf());

    Tap(At(window, "Panel/Fill/Close"));
    EXPECT_FALSE(window->activeSelf());
    Lua().AddBagItem(GameItemIds::Telescope, -2);
    Lua().AddBagItem(20001, -3);
    // The map's entrance opens the same window again, now empty.
    auto entrance = Resources::Load<GameObject>(ShopTemplatePaths::ShopEnterance);
    GameObject* button = Instantiate(entrance.get(), shell.windowMgr->windowContainer.Get());
    button->GetComponent<ShopEnteranceCtrl>()->OnClick();
    EXPECT_EQ(Panel("BagsWindow"), window);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(BagRows().empty());
    EXPECT_TRUE(At(window, "Panel/Fill/Empty")->activeSelf());
}

TEST_F(ScriptPanelsTest, ThePointsPanelShowsTheBackendsPointsAndDiamondsBetweenShots) {
    NetWorkMgr::Instance().userNetData = UserNetData{"", "u1", 0, 42, 1500, 0, "", 0};
    Lua().ShowPointAndDiamondPanel();
    GameObject* panel = Panel("PointAndDiamondPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(TextAt(panel, "Panel/Fill/Points"), "1500");
    EXPECT_EQ(TextAt(panel, "Panel/Fill/Diamonds"), "42");
    NetWorkMgr::Instance().userNetData->TotalPoints = 1600;
    EventMgr::Tigger(GameEvent::ReflashPoints);
    EXPECT_EQ(TextAt(panel, "Panel/Fill/Points"), "1600");
    Lua().HidePointAndDiamondPanel();
    EXPECT_FALSE(panel->activeSelf());
    Lua().ShowPointAndDiamondPanel();
    EXPECT_EQ(Panel("PointAndDiamondPanel"), panel);
    EXPECT_TRUE(panel->activeSelf());
}

// A panel shown comes on top of the container's windows, also when it was already made.
TEST_F(ScriptPanelsTest, APanelShownAgainComesOnTopOfThePanelsOpenedAfterIt) {
    Lua().ShowPointAndDiamondPanel();
    Transform* points = Panel("PointAndDiamondPanel")->transform();
    Transform* container = points->parent();
    auto onTop = [container](Transform* t) { return t->GetSiblingIndex() == container->childCount() - 1; };
    EXPECT_TRUE(onTop(points));
    Lua().ShowPointAndDiamondPanel();
    EXPECT_TRUE(onTop(points));
    Lua().ShowBagsWindow();
    EXPECT_TRUE(onTop(Panel("BagsWindow")->transform()));
    Lua().ShowPointAndDiamondPanel();
    EXPECT_TRUE(onTop(points));
}

// The panel's labels are kept between shows: a panel made anew, or a label replaced, is filled all
// the same.
TEST_F(ScriptPanelsTest, ThePointsPanelFillsItsLabelsAfterThePanelOrALabelWasMadeAnew) {
    NetWorkMgr::Instance().userNetData = UserNetData{"", "u1", 0, 42, 1500, 0, "", 0};
    Lua().ShowPointAndDiamondPanel();
    DestroyImmediate(Panel("PointAndDiamondPanel"));
    NetWorkMgr::Instance().userNetData->TotalPoints = 1600;
    Lua().ShowPointAndDiamondPanel();
    GameObject* panel = Panel("PointAndDiamondPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(panel, "Panel/Fill/Points"), "1600");

    Transform* label = panel->transform()->Find("Panel/Fill/Diamonds");
    GameObject* copy = Instantiate(label->gameObject(), label->parent());
    DestroyImmediate(label->gameObject());
    copy->SetName("Diamonds");
    NetWorkMgr::Instance().userNetData->Diamond = 43;
    Lua().ShowPointAndDiamondPanel();
    EXPECT_EQ(TextAt(panel, "Panel/Fill/Diamonds"), "43");
}

TEST_F(ScriptPanelsTest, TheMainPanelLeadsToTheBagStagesAndChallengeAndMakesWayForAMatch) {
    Lua().ShowMainPanel();
    GameObject* main = Panel("MainPanel");
    ASSERT_NE(main, nullptr);
    Tap(At(main, "Stages"));
    GameObject* stages = Panel("StagePanel");
    ASSERT_NE(stages, nullptr);
    EXPECT_TRUE(stages->activeSelf());
    EXPECT_EQ(TextAt(stages, "Panel/Fill/Stage"),
              "第 " + std::to_string(UserDataMgr::PlayerData()->NormalStageProgress) + " 关");
    EXPECT_EQ(TextAt(stages, "Panel/Fill/Energy"), LocalText("item_energy") + " 20/20");

    // The map's back button.
    Lua().ShowStageHide();
    EXPECT_FALSE(stages->activeSelf());
    EXPECT_TRUE(main->activeSelf());

    // A stage costs one energy, spent by the entry point; without energy the energy ad is offered.
    Lua().ShowStagePanel();
    Tap(At(stages, "Panel/Fill/Start"));
    EXPECT_EQ(started, std::vector<int>{80});
    EXPECT_EQ(UserDataMgr::GetPhy(), 19);
    EXPECT_FALSE(stages->activeSelf());
    UserDataMgr::AddPhy(-19);
    Lua().ShowStagePanel();
    Tap(At(stages, "Panel/Fill/Start"));
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(adWindows, std::vector<int>{2});

    // A match starting hides the lobby's panels; leaving it shows the main panel again.
    Lua().HideMainPanel();
    EXPECT_FALSE(main->activeSelf());
    EXPECT_FALSE(stages->activeSelf());
    Lua().ShowMainPanel();
    EXPECT_TRUE(main->activeSelf());
    Tap(At(main, "Bag"));
    ASSERT_NE(Panel("BagsWindow"), nullptr);
    EXPECT_TRUE(Panel("BagsWindow")->activeSelf());
}

TEST_F(ScriptPanelsTest, TheChallengePanelStartsADuelAndOffersTicketsForAnAd) {
    Lua().ShowChallenegPanel();
    GameObject* challenge = Panel("ChallengePanel");
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(TextAt(challenge, "Panel/Fill/Tickets"), LocalText("item_challenge_ticket") + " x 0");
    Tap(At(challenge, "Panel/Fill/More"));
    EXPECT_EQ(adWindows, std::vector<int>{7});
    Lua().AddChallengeTicket(2);
    EXPECT_EQ(TextAt(challenge, "Panel/Fill/Tickets"), LocalText("item_challenge_ticket") + " x 2");
    Tap(At(challenge, "Panel/Fill/Close"));
    EXPECT_FALSE(challenge->activeSelf());
}

}  // namespace
