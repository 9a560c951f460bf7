// The shop panel on the UI shell: its tabs, the buttons of its offer controls, ownership and
// equipment shown as the store reports them, the purchase popup, the quick shop, the map's entrance
// and the player panel.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/config/GameItemConfig.h"
#include "engine/text/Format.h"
#include "engine/ui/controls/ScrollRect.h"
#include "map/model/GameDataModel.h"
#include "services/windows/AdsRewardType.h"
#include "shop/ShopLinks.h"
#include "shop/model/BuyableEquipNode.h"
#include "shop/templates/ShopTemplatePaths.h"
#include "shop/templates/ShopTemplates.h"
#include "shop/windows/BuyableEquipCtrl.h"
#include "shop/windows/PWGetShopItem.h"
#include "shop/windows/ShopContainerCtrl.h"
#include "shop/windows/ShopEnteranceCtrl.h"
#include "shop/windows/ShopPlayerCtr.h"
#include "shop/windows/ShopWindow.h"

namespace {

using namespace shoptest;
using State = ShopItemCtrl::BtnState;

// Builds the shop inside the UI shell and works it as a player would, tapping buttons and then
// reading what the controls show. The data model component is added in the constructor, so the
// panel made by OpenShop finds a shop model to share, and a purchase reaches player data, offer
// flags and button states through that one model. Tests grant money with Give, tap, and check the
// same control again, mostly without letting frames pass, because the controls are expected to
// follow changes at once. The links are reset before and after each test so that none carries
// over.
class ShopWindowsTest : public ShopTest {
  protected:
    ShopWindowsTest() {
        ShopLinks::Reset();
        RegisterShopTemplates();
        PlaceShopWindows(shell);
        model = shell.canvas->AddComponent<GameDataModel>();
    }
    ~ShopWindowsTest() override { ShopLinks::Reset(); }

    // Makes a live panel from the template under the window container and lets 0.2 seconds pass
    // before the tests read its controls.
    ShopContainerCtrl* OpenShop() {
        auto panel = Resources::Load<GameObject>(ShopTemplatePaths::ShopPanel);
        GameObject* made = Instantiate(panel.get(), shell.windowMgr->windowContainer.Get());
        Seconds(0.2);
        return made->GetComponent<ShopContainerCtrl>();
    }
    static ShopItemCtrl* Ctrl(ShopContainerCtrl* shop, const std::string& uid) {
        return shop->GetShopItemCtrls(uid);
    }
    // The state a control's button shows, read back from its colour.
    static int StateOf(ShopItemCtrl* ctrl) {
        const Color c = ctrl->_btn->targetGraphic->color();
        // The index of the matching colour is the BtnState value. The first match wins, so the
        // states are distinguishable only while their colours differ; -1 means that the button
        // shows none of them.
        for (size_t i = 0; i < ctrl->_arrBtnColors.size(); ++i)
            if (ctrl->_arrBtnColors[i] == c) return static_cast<int>(i);
        return -1;
    }
    static std::string Label(ShopItemCtrl* ctrl) { return ctrl->_btnText->text(); }
    // Uses the state in the hierarchy, so something switched on under a hidden parent counts as
    // hidden. A null reference also counts as not shown.
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    static bool Shown(Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    GameDataModel* model = nullptr;
};

TEST_F(ShopWindowsTest, TheListIsBuiltOnceUnderItsTabsAndTheClosedTabsSayNotOpen) {
    ShopContainerCtrl* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->_shopModel);
    // The panel must use the data model's shop model and not one of its own, or purchases and the
    // saved state would drift apart.
    EXPECT_EQ(shop->_shopModel, model->_shopModel);
    EXPECT_EQ(shop->GetShopItemCtrls().size(), shop->_shopModel->Nodes().size());
    ASSERT_EQ(shop->cue_obj.size(), 16u);
    // Index 0 is cue 1, whose offer id is 1 + 5 = 6. It is the cue in use at the start, so its
    // light is on and its neighbour's is off.
    EXPECT_EQ(shop->cue_obj[0]->GetComponent<BuyableEquipCtrl>()->shopItemId, 6);
    EXPECT_TRUE(shop->cue_obj[0]->GetComponent<BuyableEquipCtrl>()->light_image->activeSelf());
    EXPECT_FALSE(shop->cue_obj[1]->GetComponent<BuyableEquipCtrl>()->light_image->activeSelf());
    // Offers of group g are under content g - 1; tab 1 is shown first.
    EXPECT_EQ(Ctrl(shop, "1")->transform()->parent()->gameObject(), shop->_arrGroupsContent[1].Get());
    EXPECT_EQ(Ctrl(shop, "6")->transform()->parent()->gameObject(), shop->_arrGroupsContent[2].Get());
    // The object switched by a tab is two levels above the content, so its own activeSelf is read
    // there; the content itself does not tell which tab is open.
    auto viewShown = [shop](int i) {
        return shop->_arrGroupsContent[static_cast<size_t>(i)]
            ->transform()
            ->parent()
            ->parent()
            ->gameObject()
            ->activeSelf();
    };
    EXPECT_TRUE(viewShown(1));
    EXPECT_FALSE(viewShown(2));

    // A closed tab answers with a message and leaves the current view alone. The messages are
    // cleared each round so that each tap is seen to give exactly one.
    for (int closed : {0, 3}) {
        ClearToasts();
        Tap(shop->_arrPageBtns[static_cast<size_t>(closed)]->gameObject());
        EXPECT_EQ(Toasts(), std::vector<std::string>{LocalText("NotOpen")});
        EXPECT_TRUE(viewShown(1));
        EXPECT_FALSE(viewShown(closed));
    }
    Tap(shop->_arrPageBtns[2]->gameObject());
    EXPECT_TRUE(viewShown(2));
    EXPECT_FALSE(viewShown(1));
    auto scaleOf = [shop](int i) {
        return shop->_arrPageBtns[static_cast<size_t>(i)]
            ->GetComponentInChildren<ui::Image>()
            ->transform()
            ->localScale()
            .x;
    };
    // After moving from tab 1 to tab 2, the tab that was left stands at 0.7 and the opened one at
    // 1.2. Tabs 0 and 3 only refused a tap and keep 1.2, so a refusal must not touch the scales.
    EXPECT_FLOAT_EQ(scaleOf(2), 1.2f);
    EXPECT_FLOAT_EQ(scaleOf(1), 0.7f);
    EXPECT_FLOAT_EQ(scaleOf(0), 1.2f);
    EXPECT_FLOAT_EQ(scaleOf(3), 1.2f);

    // The close button hides the panel; the shop music gives way to the lobby's.
    Tap(shop->_btnClose->gameObject());
    // The panel is hidden and not destroyed, which is why its pointer can still be read after the
    // tap.
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_EQ(Count("n_openshop"), 1);
}

TEST_F(ShopWindowsTest, ButtonsFollowTheBalancesAndEachCurrency) {
    ShopContainerCtrl* shop = OpenShop();
    ShopItemCtrl* gold = Ctrl(shop, "5");      // 10 energy for 5000 gold
    ShopItemCtrl* diamonds = Ctrl(shop, "1");  // 5 regret balls for 10 diamonds
    // With nothing to spend the button is invalid but still names its price, with icon 1 for gold
    // and icon 0 hidden.
    EXPECT_EQ(StateOf(gold), static_cast<int>(State::InValid));
    EXPECT_EQ(Label(gold), "5000");
    EXPECT_TRUE(Shown(gold->_arrBtnIconLooks[1].Get()));
    EXPECT_FALSE(Shown(gold->_arrBtnIconLooks[0].Get()));
    // Exactly enough gold for offer 5 and one diamond too few for offer 1, so only the gold button
    // may change.
    Give(5000, 9);
    EXPECT_EQ(StateOf(gold), static_cast<int>(State::Buy));
    EXPECT_EQ(StateOf(diamonds), static_cast<int>(State::InValid));
    // Adds to the 9 diamonds, making the price of 10. The balance texts at the top must show the
    // same totals.
    Give(0, 1);
    EXPECT_EQ(StateOf(diamonds), static_cast<int>(State::Buy));
    EXPECT_EQ(shop->_txtGold->text(), "5000");
    EXPECT_EQ(shop->_txtDiamonds->text(), "10");

    // The diamond ad offer: an ad button with today's exchanges; the seven-day cue is not for sale.
    auto* ad = static_cast<BuyableItemCtrl*>(Ctrl(shop, "4"));
    EXPECT_EQ(StateOf(ad), static_cast<int>(State::AD));
    // The ad look takes the place of the price text, so one must be visible and the other not.
    EXPECT_TRUE(Shown(ad->_adLook));
    EXPECT_FALSE(Shown(ad->_btnText.Get()));
    EXPECT_EQ(ad->_txtDiamondChance->text(), "5");
    EXPECT_EQ(ad->canGetCount_text->text(), LocalText("get convert time"));
    // The counter of remaining exchanges belongs to the ad offer alone; an ordinary offer of the
    // same control type keeps it hidden.
    EXPECT_FALSE(Shown(static_cast<BuyableItemCtrl*>(gold)->_txtDiamondChance.Get()));
    EXPECT_EQ(static_cast<BuyableItemCtrl*>(gold)->_txtAmount->text(), "10");
    ShopItemCtrl* sevenDay = Ctrl(shop, "13");
    EXPECT_EQ(StateOf(sevenDay), static_cast<int>(State::None));
    EXPECT_EQ(Label(sevenDay), LocalText("7 days login"));

    // Pressing the gold offer buys it and opens the popup with what was gained.
    Tap(gold->_btn->gameObject());
    EXPECT_EQ(UserDataMgr::GetGold(), 0);
    // The purchase took the whole 5000, so the same button falls back to invalid at once.
    EXPECT_EQ(StateOf(gold), static_cast<int>(State::InValid));
    ASSERT_TRUE(shop->_popupWindow);
    auto* popup = dynamic_cast<PWGetShopItem*>(shop->_popupWindow.Get());
    ASSERT_NE(popup, nullptr);
    // The popup repeats the amount granted, 10 energy, and not the price.
    EXPECT_EQ(popup->_txtAmount->text(), "10");
    EXPECT_TRUE(Shown(popup->_txtAmount.Get()));
    EXPECT_EQ(popup->close_text->text(), LocalText("Click to close"));
    EXPECT_EQ(popup->_txtName->text(), LocalText("item_energy"));
    Tap(popup->_btnList[0]->gameObject());
    // Closing the popup must also clear the panel's reference to it; later tests use that
    // reference to tell whether a popup is open.
    EXPECT_FALSE(shop->_popupWindow);
}

TEST_F(ShopWindowsTest, ATableIsBoughtThenEquippedAndTheOldOneGoesBackToEquip) {
    ShopContainerCtrl* shop = OpenShop();
    // The tables are on tab 4. It is opened first because its buttons are tapped below.
    Tap(shop->_arrPageBtns[4]->gameObject());
    auto* first = dynamic_cast<BuyableEquipCtrl*>(Ctrl(shop, "30"));
    auto* second = dynamic_cast<BuyableEquipCtrl*>(Ctrl(shop, "31"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(StateOf(first), static_cast<int>(State::AlreadyEquip));
    EXPECT_EQ(Label(first), LocalText("Equipped"));
    EXPECT_TRUE(Shown(first->_imgEquip));
    // Offer 31 must picture the table it sells, table 2, and not its own offer number.
    EXPECT_EQ(second->tableArt->shownTable(), 2);

    Give(20000, 0);
    Tap(second->_btn->gameObject());
    // The flag is on the live offer itself: here the open shop sees the purchase without a new
    // model being built.
    EXPECT_TRUE(second->_nodeData->Active);
    EXPECT_EQ(StateOf(second), static_cast<int>(State::Equip));
    EXPECT_EQ(Label(second), LocalText("equipment"));
    EXPECT_TRUE(Shown(second->_imgExist));
    ASSERT_TRUE(shop->_popupWindow);
    auto* popup = dynamic_cast<PWGetShopItem*>(shop->_popupWindow.Get());
    // Equipment is gained once and not in a quantity, so the popup hides the amount.
    EXPECT_FALSE(Shown(popup->_txtAmount.Get()));
    // Closed before the next tap, so that the final check can prove that equipping opens no popup
    // of its own.
    Tap(popup->_btnList[0]->gameObject());

    // The same button now equips, since the offer is owned. Nothing is left of the 20000 gold, so
    // a second charge could not succeed.
    Tap(second->_btn->gameObject());
    EXPECT_EQ(UserDataMgr::PlayerData()->NowTableID, 2);
    EXPECT_EQ(StateOf(second), static_cast<int>(State::AlreadyEquip));
    EXPECT_EQ(Label(second), LocalText("Equipped"));
    EXPECT_TRUE(Shown(second->_imgEquip));
    EXPECT_FALSE(Shown(second->_imgExist));
    // Nobody touched the first table's control; it has to react to the change of table and go from
    // equipped back to owned.
    EXPECT_EQ(StateOf(first), static_cast<int>(State::Equip));
    EXPECT_EQ(Label(first), LocalText("equipment"));
    EXPECT_TRUE(Shown(first->_imgExist));
    EXPECT_FALSE(shop->_popupWindow);
}

TEST_F(ShopWindowsTest, EquipmentGrantedElsewhereIsOwnedAtOnceAndACueEquipsOnTheScriptSide) {
    ShopContainerCtrl* shop = OpenShop();
    auto* cue = dynamic_cast<BuyableEquipCtrl*>(Ctrl(shop, "9"));  // cue 4
    EXPECT_FALSE(cue->_nodeData->Active);
    // Granted directly in the player data while the shop is open. Offer 9 is cue 4, and its
    // control must turn to Equip without a tap or a frame.
    UserDataMgr::AddCue(4);
    EXPECT_TRUE(cue->_nodeData->Active);
    EXPECT_EQ(StateOf(cue), static_cast<int>(State::Equip));
    // A table unlocked by cups is not the player's until bought.
    auto* table = dynamic_cast<BuyableEquipCtrl*>(Ctrl(shop, "32"));
    // Offer 32 is table 3. Unlike the cue, a table in the player's data is not enough to activate
    // its offer.
    UserDataMgr::AddTable(3);
    EXPECT_FALSE(table->_nodeData->Active);

    Tap(shop->_arrPageBtns[2]->gameObject());
    Tap(cue->_btn->gameObject());
    // The cue in use is read from Lua(), not from NowTableID or its like in the player data.
    EXPECT_EQ(Lua().GetNowCue(), 4);
    EXPECT_EQ(StateOf(cue), static_cast<int>(State::AlreadyEquip));
    // Offer 6 is cue 1, the one in use until now; it must fall back to Equip.
    EXPECT_EQ(StateOf(Ctrl(shop, "6")), static_cast<int>(State::Equip));

    // A room bought here is owned, then set.
    auto* room = dynamic_cast<BuyableEquipCtrl*>(Ctrl(shop, "42"));
    Tap(shop->_arrPageBtns[4]->gameObject());
    // The rooms are at the end of the list.
    shop->_arrGroupsContent[4]->GetComponentInParent<ui::ScrollRect>()->SetVerticalNormalizedPosition(0);
    // Gives the scrolled list two frames to settle before the room's button is tapped at its new
    // place.
    Frames(2);
    Give(40000, 0);
    Tap(room->_btn->gameObject());
    ASSERT_TRUE(shop->_popupWindow);
    // The first tap on the room bought it and opened this popup. After closing it, the second tap
    // on the same button sets the room.
    Tap(shop->_popupWindow->_btnList[0]->gameObject());
    EXPECT_EQ(StateOf(room), static_cast<int>(State::Equip));
    Tap(room->_btn->gameObject());
    EXPECT_EQ(UserDataMgr::PlayerData()->NowFieldID, 1);
    EXPECT_EQ(StateOf(room), static_cast<int>(State::AlreadyEquip));
}

TEST_F(ShopWindowsTest, TheCueCardFollowsTheCueOffersAndLightsTheirControl) {
    ShopContainerCtrl* shop = OpenShop();
    Tap(shop->_arrPageBtns[2]->gameObject());
    // Index 4 is cue 5. Tapping its card only selects it: cueId and the light move to it although
    // the cue has not been bought.
    auto* fifth = shop->cue_obj[4]->GetComponent<BuyableEquipCtrl>();
    Tap(fifth->_btnCard->gameObject());
    EXPECT_EQ(shop->cueId, 5);
    EXPECT_TRUE(Shown(fifth->light_image));
    EXPECT_FALSE(Shown(shop->cue_obj[0]->GetComponent<BuyableEquipCtrl>()->light_image));
}

TEST_F(ShopWindowsTest, TheQuickShopSellsFiveAidsForTenDiamondsOrAnAd) {
    auto* window = static_cast<ShopWindow*>(ui().ShopWindow.Get());
    ASSERT_NE(window, nullptr);
    window->Show(ShopWindow::kRegretBalls);
    Seconds(0.3);
    EXPECT_EQ(window->text_count->text(), "x 5");
    EXPECT_EQ(window->text_price->text(), "10");
    const int regret = Bag(GameItemIds::RegretBall);
    // One diamond short. Instead of a message the window sends the player to the ad window for
    // diamonds, and neither the aids nor the 9 diamonds change.
    Give(0, 9);
    Tap(window->btn_buy->gameObject());
    EXPECT_EQ(adWindows, std::vector<int>{static_cast<int>(AdsRewardType::Diamonds)});
    EXPECT_EQ(Bag(GameItemIds::RegretBall), regret);
    EXPECT_EQ(UserDataMgr::GetDiamonds(), 9);
    // Completes the price of 10, so the same button now sells five and leaves a balance of 0.
    Give(0, 1);
    Tap(window->btn_buy->gameObject());
    EXPECT_EQ(Bag(GameItemIds::RegretBall), regret + 5);
    EXPECT_EQ(UserDataMgr::GetDiamonds(), 0);
    Seconds(0.3);
    // The window closes itself after a sale, but only after some time, hence the wait before this
    // check.
    EXPECT_FALSE(window->gameObject()->activeSelf());

    StartAds();
    window->Show(ShopWindow::kTelescopes);
    Seconds(0.3);
    const int telescopes = Bag(GameItemIds::Telescope);
    // The balance is 0 at this point, so the five telescopes can only have come from the ad.
    Tap(window->btn_ads->gameObject());
    UntilRewardedClosed();
    Seconds(0.3);
    EXPECT_EQ(Bag(GameItemIds::Telescope), telescopes + 5);
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

TEST_F(ShopWindowsTest, TheEntranceOpensAfterTheEighthNodeAndItsClickOpensTheBag) {
    auto entrance = Resources::Load<GameObject>(ShopTemplatePaths::ShopEnterance);
    // A node is activated before it is finished, in order from 1. Called again with a larger
    // number it walks the earlier nodes once more.
    auto finish = [this](int n) {
        for (int i = 1; i <= n; ++i) {
            const std::string uid = std::to_string(i);
            if (!model->_nodesModel->IsActive(uid)) model->_nodesModel->SetActive(uid, true);
            model->_nodesModel->FinishNode(uid);
        }
    };
    finish(8);
    ASSERT_EQ(model->_nodesModel->GetFinishedNodes(true).size(), 8u);
    GameObject* locked = Instantiate(entrance.get(), shell.windowMgr->windowContainer.Get());
    auto* ctrl = locked->GetComponent<ShopEnteranceCtrl>();
    // Eight finished nodes are not yet enough: the entrance shows icon 1 and stays locked.
    EXPECT_FALSE(ctrl->IsOpen());
    EXPECT_EQ(locked->GetComponent<ui::Image>()->sprite(), ctrl->icon_image[1]);
    // A return from stage 8 keeps it locked and stops listening; a payload that is not a number is ignored.
    EventMgr::Tigger(GameEvent::NormalStageWinReturnMap);
    // The finished nodes are still eight, so it is the payload of 9 that opens the entrance. The
    // 0.6 seconds let the change play out before the scale is expected back at 1.
    EventMgr::Tigger(GameEvent::NormalStageWinReturnMap, 9);
    Seconds(0.6);
    EXPECT_TRUE(ctrl->IsOpen());
    EXPECT_FLOAT_EQ(locked->transform()->localScale().x, 1.0f);
    EXPECT_EQ(ctrl->text_sprite->sprite(), ctrl->text_iamge[0]);

    finish(9);
    GameObject* open = Instantiate(entrance.get(), shell.windowMgr->windowContainer.Get());
    // With nine nodes finished a new entrance is open from the start, without an event or a wait.
    EXPECT_TRUE(open->GetComponent<ShopEnteranceCtrl>()->IsOpen());
}

TEST_F(ShopWindowsTest, ThePlayerPanelShowsLevelExperienceAndTitle) {
    ShopContainerCtrl* shop = OpenShop();
    auto* player = shop->GetComponentInChildren<ShopPlayerCtr>();
    ASSERT_NE(player, nullptr);
    // The names are crossed: the level is shown in _txtExp and the experience in _txtLevel.
    EXPECT_EQ(player->_txtExp->text(), "Lv.1");
    EXPECT_EQ(player->_txtLevel->text(), engine::text::Format(LocalText("exp"), 0));
    EXPECT_FLOAT_EQ(player->_expSlider->value(), 0.0f);
    ASSERT_TRUE(player->_imgTitle->sprite());
    // The name is copied, because the sprite it came from is replaced by the update.
    const std::string before = player->_imgTitle->sprite()->name;
    model->_playerModel->AddExp(100000, {}, {});
    // Experience alone is not relied on to redraw the title; the event asks the panel to pick the
    // sprite again.
    EventMgr::Tigger(GameEvent::TitleUpdate);
    EXPECT_NE(player->_imgTitle->sprite()->name, before);
}

}  // namespace
