// The growth window: prices from the configuration's lists, the top levels, the refusals, the lives'
// chalks and the red dot of the growth button.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/config/LocalData_User.h"
#include "engine/text/Format.h"
#include "shop/growth/CultivateWindow.h"
#include "shop/growth/RedPoint_Cultivate.h"
#include "shop/templates/ShopTemplatePaths.h"
#include "shop/templates/ShopTemplates.h"

namespace {

using namespace shoptest;

// Checks the growth window's four frames and the red dot against the upgrade prices and top
// levels. Each window test writes levels and gold first, opens the window, then calls a frame's
// button handler directly and reads back the labels, the saved player and the toasts. The order
// matters, because levels are written past the upgrade code. The red dot test makes its own button
// and drives it through gold changes alone.
class GrowthTest : public ShopTest {
  protected:
    GrowthTest() {
        RegisterShopTemplates();
        PlaceShopWindows(shell);
        window = static_cast<CultivateWindow*>(ui().CultivateWindow.Get());
    }

    void Open() {
        window->Show(false);
        Frames(2);
    }
    static PlayerData& Player() { return *UserDataMgr::PlayerData(); }
    // Writes the fields straight into the player and saves, with no price, limit check or upgrade
    // call. Tests therefore call it before Open or before a gold change, so that what reads the
    // levels afterwards sees the new ones.
    void SetLevels(int regret, int freeBall, int telescope, int hp) {
        Player().Lv_RegretBall = regret;
        Player().Lv_FreeBall = freeBall;
        Player().Lv_Telescope = telescope;
        Player().Lv_Hp = hp;
        UserDataMgr::Save_PlayerData();
    }
    // Sets an exact amount by draining the wallet first, which also takes the diamonds to 0. The
    // change goes through AddGold, so listeners to gold hear it.
    static void SetGold(int64_t gold) {
        Empty();
        Give(gold, 0);
    }
    // A null component counts as not shown, so a false result alone does not prove that the object
    // exists.
    static bool Shown(Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    static std::string Lack(int price) {
        return engine::text::Format("Not enough gold coins, {0} gold coins required", price);
    }

    CultivateWindow* window = nullptr;
};

TEST_F(GrowthTest, EachUpgradeCostsThePriceOfItsLevelAndStopsAtTheTopLevel) {
    struct Case {
        const char* aid;
        // Level before the upgrade; a successful one ends at level + 1.
        int level;
        int price;
        bool top;  // no upgrade from here
    };
    // The rows sit around each limit: 9 for regret and free, 20 for telescope, 5 for hp. A top row
    // repeats the last price, so the wallet could pay and the refusal can only come from the
    // limit. For example, regret 8 pays 200000 to reach 9, while regret 9 keeps its 200000.
    const std::vector<Case> cases = {
        {"regret", 0, 5000, false},      {"regret", 7, 160000, false},     {"regret", 8, 200000, false},
        {"regret", 9, 200000, true},     {"free", 3, 50000, false},        {"free", 9, 200000, true},
        {"telescope", 0, 5000, false},   {"telescope", 18, 240000, false}, {"telescope", 19, 260000, false},
        {"telescope", 20, 260000, true}, {"hp", 0, 10000, false},          {"hp", 3, 45000, false},
        {"hp", 4, 60000, false},         {"hp", 5, 60000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.aid) + " " + std::to_string(c.level));
        const std::string aid = c.aid;
        SetLevels(aid == "regret" ? c.level : 0, aid == "free" ? c.level : 0,
                  aid == "telescope" ? c.level : 0, aid == "hp" ? c.level : 0);
        // Exactly the price, so a paid upgrade must leave 0 and any other charge shows up.
        SetGold(c.price);
        // All cases share one window and one toast container; a refusal left from the case before
        // would fail the exact comparison below.
        ClearToasts();
        Open();
        ui::Button* button = nullptr;
        ui::Text* price = nullptr;
        // Reads the player when called, so the same function gives the level after the upgrade.
        std::function<int()> level;
        std::function<void()> upgrade;
        if (aid == "regret") {
            button = window->regretBallFrame->btnLvUp.Get();
            price = window->regretBallFrame->text_gold.Get();
            level = [] { return Player().Lv_RegretBall; };
            upgrade = [this] { window->regretBallFrame->OnBtn_UpLv(false); };
        } else if (aid == "free") {
            button = window->freeBallFrame->btnLvUp.Get();
            price = window->freeBallFrame->text_gold.Get();
            level = [] { return Player().Lv_FreeBall; };
            upgrade = [this] { window->freeBallFrame->OnBtn_UpLv(); };
        } else if (aid == "telescope") {
            button = window->telescopeFrame->btnLvUp.Get();
            price = window->telescopeFrame->text_needGold_Telescope.Get();
            level = [] { return Player().Lv_Telescope; };
            upgrade = [this] { window->telescopeFrame->OnBtn_UpTelescopeLv(); };
        } else {
            button = window->hpFrame->btnLvUp.Get();
            price = window->hpFrame->text_needGold.Get();
            level = [] { return Player().Lv_Hp; };
            upgrade = [this] { window->hpFrame->OnBtn_UpLv(); };
        }
        // The top level has no price to compare, and its button is hidden.
        if (!c.top) {
            EXPECT_EQ(price->text(), Tools::Convert_Gold(c.price));
            EXPECT_TRUE(button->interactable()) << "gold equal to the price is enough";
            EXPECT_TRUE(Shown(button));
        }
        // Calls the handler rather than tapping, which reaches the refusal even where the button
        // is hidden.
        upgrade();
        if (c.top) {
            EXPECT_EQ(level(), c.level);
            EXPECT_EQ(UserDataMgr::GetGold(), c.price);
            EXPECT_EQ(Toasts(), std::vector<std::string>{"Growth level reaches the upper limit"});
        } else {
            EXPECT_EQ(level(), c.level + 1);
            EXPECT_EQ(UserDataMgr::GetGold(), 0);
            EXPECT_TRUE(Toasts().empty());
        }
        // Closes the window so that the next case's Open shows it again with that case's levels.
        window->Hide();
        Frames(1);
    }
}

TEST_F(GrowthTest, TheFramesShowLimitsAndTheTopLevelAndRefuseWithoutGold) {
    // Regret ball and telescope both start one step below their tops, 9 and 20.
    SetLevels(8, 0, 19, 0);
    // One coin short of the 200000 that regret level 8 asks.
    SetGold(199999);
    Open();
    CW_RegretBallCultivateFrame* regret = window->regretBallFrame.Get();
    EXPECT_EQ(regret->text_lv->text(), "Lv.8");
    EXPECT_EQ(regret->text_now->text(), "107/107");
    // The next value is the limit plus one, 107 + 1, in green.
    EXPECT_EQ(regret->text_next->text(), "107/<color=#0BFF00FF><size=57>108</size></color>");
    EXPECT_FALSE(regret->btnLvUp->interactable());
    regret->OnBtn_UpLv(false);
    EXPECT_EQ(Toasts(), std::vector<std::string>{Lack(200000)});
    EXPECT_EQ(Player().Lv_RegretBall, 8);
    EXPECT_EQ(UserDataMgr::GetGold(), 199999);
    // Free of charge (the button's free variant), then the top.
    regret->OnBtn_UpLv(true);
    EXPECT_EQ(Player().Lv_RegretBall, 9);
    EXPECT_EQ(regret->text_lv->text(), "Lv.Max");
    EXPECT_FALSE(Shown(regret->btnLvUp.Get()));
    EXPECT_FALSE(Shown(regret->go_arrow));
    // Looks at the parent's own flag, so the price group itself must be switched off, not merely
    // sit under something hidden.
    EXPECT_FALSE(regret->text_gold->transform()->parent()->gameObject()->activeSelf());
    // At the top the label still counts one past the limit, 108 + 1, but in white.
    EXPECT_EQ(regret->text_next->text(), "108/<color=#FFFFFFFF><size=57>109</size></color>");
    EXPECT_EQ(LocalData_User::Limit_RegretBall(), 108);

    CW_TelescopeCultivateFrame* telescope = window->telescopeFrame.Get();
    EXPECT_EQ(telescope->text_TelescopeLv->text(), "Lv.19");
    // A step of the bar is 29 wide. Level 19 fills nine steps, 261, and the light bar reaches one
    // further, 290; at the top it drops to 0 because no next level is left.
    EXPECT_FLOAT_EQ(telescope->rect_Cur_Telescope->sizeDelta().x, 9 * 29);
    EXPECT_FLOAT_EQ(telescope->rect_Light_Telescope->sizeDelta().x, 10 * 29);
    SetGold(260000);
    telescope->OnBtn_UpTelescopeLv();
    EXPECT_EQ(telescope->text_TelescopeLv->text(), "Lv.Max");
    EXPECT_FLOAT_EQ(telescope->rect_Light_Telescope->sizeDelta().x, 0);
    EXPECT_FALSE(Shown(telescope->btnLvUp.Get()));
}

TEST_F(GrowthTest, TheLivesFrameBlinksOneChalkMoreWhileAnUpgradeIsLeftAndEachUpgradeGivesALife) {
    SetLevels(0, 0, 0, 4);
    UserDataMgr::SetHP(3);
    SetGold(60000);
    Open();
    CW_HPCultivateFrame* hp = window->hpFrame.Get();
    EXPECT_EQ(hp->text_lv->text(), "Lv.4");
    // While an upgrade is left, the list holds one chalk beyond Default_HP, and the frame's width
    // follows at 60 a chalk.
    EXPECT_EQ(hp->chalkGoList.size(), static_cast<size_t>(LocalData_User::Default_HP) + 1);
    EXPECT_TRUE(Shown(hp->go_addText));
    EXPECT_FLOAT_EQ(RectOf(hp->chalkFrame.Get())->sizeDelta().x, 60.0f * (LocalData_User::Default_HP + 1));
    hp->OnBtn_UpLv();
    EXPECT_EQ(Player().Lv_Hp, 5);
    // The upgrade raises the current lives too, from 3 to 4.
    EXPECT_EQ(Player().HP, 4);
    EXPECT_EQ(hp->text_lv->text(), "Lv.5");
    EXPECT_EQ(hp->chalkGoList.size(), static_cast<size_t>(LocalData_User::Default_HP));
    EXPECT_FALSE(Shown(hp->go_addText));
    // The first upgrade took all 60000, so this press has neither gold nor a level left; the toast
    // shows that the limit is checked before the gold.
    hp->OnBtn_UpLv();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Growth level reaches the upper limit"});
}

TEST_F(GrowthTest, TheRedDotLightsWhenTheTelescopeFreeBallOrRegretBallIsAffordable) {
    auto button = Resources::Load<GameObject>(ShopTemplatePaths::CultivateButton);
    GameObject* made = Instantiate(button.get(), shell.windowMgr->windowContainer.Get());
    auto* dot = made->GetComponentInChildren<RedPoint_Cultivate>();
    ASSERT_NE(dot, nullptr);
    ASSERT_TRUE(dot->upImage);
    EXPECT_FALSE(dot->isShow);
    EXPECT_FLOAT_EQ(dot->cg->alpha(), 0);

    // One coin below 5000, the cheapest first upgrade the dot looks at. The next coin lights it at
    // once, with no frame run in between.
    Give(4999, 0);
    EXPECT_FALSE(dot->isShow);
    Give(1, 0);
    EXPECT_TRUE(dot->isShow);
    EXPECT_FLOAT_EQ(dot->cg->alpha(), 1);
    // The arrow image is switched on and scrolled by the frame updates, so it needs frames where
    // the alpha did not.
    Frames(3);
    EXPECT_TRUE(dot->upImage->gameObject()->activeSelf());
    EXPECT_LT(dot->upImage->uvRect().y, 0);

    // Only the lives could be upgraded: off.
    SetLevels(9, 9, 20, 0);
    // A million covers the lives' 10000, yet the dot stays off because it leaves lives out.
    // Setting gold after the levels also makes the dot look at them again.
    SetGold(1000000);
    EXPECT_FALSE(dot->isShow);
    Frames(2);
    EXPECT_FALSE(dot->upImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(dot->upImage->uvRect().y, 0);
    // The telescope's upgrade is heard.
    SetLevels(9, 9, 19, 0);
    // The telescope's 260000 is affordable now, but neither the direct level write nor a lives
    // upgrade refreshes the dot. The single coin given next does.
    UserDataMgr::UpLv_HP();
    EXPECT_FALSE(dot->isShow);
    Give(1, 0);
    EXPECT_TRUE(dot->isShow);
}

}  // namespace
