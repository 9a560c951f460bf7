// The cue and table collection: which side opens, the cue slots and what a tap does, the table
// slots' purchase, the shop's cue card, the new-cue window and the lobby button's glow.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/config/LocalData_Cue.h"
#include "services/windows/AdsRewardType.h"
#include "shop/collection/ButtonCue.h"
#include "shop/collection/CubeCtr.h"
#include "shop/collection/CueTableWindow.h"
#include "shop/collection/MakeCueWindow.h"
#include "shop/model/BuyableEquipNode.h"
#include "shop/model/ShopFactory.h"
#include "shop/templates/ShopTemplatePaths.h"
#include "shop/templates/ShopTemplates.h"
#include "shop/windows/ShopContainerCtrl.h"
#include "support/LogCapture.h"

namespace {

using namespace shoptest;

// Places the shop windows on the shell and logs four game events as text, so that a test can check
// both which events an action raised and in what order.
class CollectionTest : public ShopTest {
  protected:
    CollectionTest() {
        RegisterShopTemplates();
        PlaceShopWindows(shell);
        window = static_cast<CueTableWindow*>(ui().cueTableWindow.Get());
        for (GameEvent e : {GameEvent::TryCreateCue, GameEvent::Guide_OpenCueWindow, GameEvent::SelectShopCue,
                            GameEvent::PO_SetCue})
            EventMgr::Add(e, HandlerKey{this, std::string(GameEventName(e))}, [this, e](const std::any& o) {
                // The pointer form of any_cast gives null instead of throwing when the payload is
                // not an int. PO_SetCue carrying 5 is logged as "PO_SetCue 5", while an event
                // without a number is logged by its name alone.
                const int* n = std::any_cast<int>(&o);
                raised.push_back(std::string(GameEventName(e)) + (n ? " " + std::to_string(*n) : ""));
            });
    }

    void Open() {
        window->Show(false);
        Frames(2);
    }
    // Uses the hierarchy's state, so an object that is active itself but sits under a hidden
    // parent counts as not shown. A null reference counts as not shown too.
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    static bool Shown(Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // A fresh shop model's offer of cue.
    static std::shared_ptr<BuyableEquipNode> CueOffer(int cue) {
        // Shop ids for cues are the cue number plus 5, so cue 4 is looked up as "9". The shared
        // pointer keeps the offer alive after this local model is gone; it is null if the item
        // found is not a BuyableEquipNode.
        ShopModel model(ShopFactory::CreateShopList(), nullptr, nullptr);
        return std::dynamic_pointer_cast<BuyableEquipNode>(model.Find(std::to_string(cue + 5)));
    }
    // The card on the shop's cue tab.
    CubeCtr* Card() {
        auto panel = Resources::Load<GameObject>(ShopTemplatePaths::ShopPanel);
        GameObject* made = Instantiate(panel.get(), shell.windowMgr->windowContainer.Get());
        // Gives the new panel time to start before its tab is switched; the card is then looked up
        // among the panel's children once the cue tab has had two frames.
        Seconds(0.2);
        made->GetComponent<ShopContainerCtrl>()->OnBtnClicked(2);
        Frames(2);
        return made->GetComponentInChildren<CubeCtr>();
    }

    CueTableWindow* window = nullptr;
    // Grows for the whole test, so a test clears it before a step whose events it wants to compare
    // exactly.
    std::vector<std::string> raised;
};

// With both notices pending the cue side wins and only its flag is cleared. The table flag
// survives, so the second opening lands on the table side and clears that one.
TEST_F(CollectionTest, TheWindowOpensOnTheSideWhoseNoticeIsPendingAndClearsOnlyThatNotice) {
    UserDataMgr::SetNewCuePrompt(true);
    UserDataMgr::SetNewTablePrompt(true);
    // Switched on beforehand, so that the check below proves opening turns the other side off.
    window->tableWindow->gameObject()->SetActive(true);
    Open();
    EXPECT_TRUE(window->cueWindow->gameObject()->activeSelf());
    EXPECT_FALSE(window->tableWindow->gameObject()->activeSelf());
    EXPECT_FALSE(UserDataMgr::PlayerData()->ShowNewCuePrompt);
    EXPECT_TRUE(UserDataMgr::PlayerData()->ShowNewTablePrompt);
    EXPECT_EQ(raised, std::vector<std::string>{"Guide_OpenCueWindow"});
    window->Hide(false);
    Open();
    EXPECT_FALSE(window->cueWindow->gameObject()->activeSelf());
    EXPECT_TRUE(window->tableWindow->gameObject()->activeSelf());
    EXPECT_FALSE(UserDataMgr::PlayerData()->ShowNewTablePrompt);
    // The sides switch with their buttons.
    Tap(window->tableWindow->btnCue->gameObject());
    EXPECT_TRUE(window->cueWindow->gameObject()->activeSelf());
    EXPECT_FALSE(window->tableWindow->gameObject()->activeSelf());
    Tap(window->btnClose->gameObject());
    // Closing takes a moment to finish. The window is then only inactive, not destroyed, so the
    // window pointer stays usable.
    Seconds(0.3);
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

TEST_F(CollectionTest, CueSlotsShowOwnershipAndCupsAndOnlyAnOwnedCueIsEquipped) {
    UserDataMgr::AddCue(5);
    Open();
    CueWindow* cues = window->cueWindow.Get();
    ASSERT_EQ(cues->cueSlotList.size(), LocalData_Cue::Instance().CueDict.size());
    // Slots are indexed from 0, so cue 1 is slot 0 and cue 5 is slot 4, and index 16 finds
    // nothing. The height bound is 162 * 16 = 2592.
    EXPECT_EQ(cues->GetSlot(16), nullptr);
    EXPECT_FLOAT_EQ(RectOf(cues->container->gameObject())->sizeDelta().y >= 162.0f * 16, true);
    CueSlot* first = cues->GetSlot(0);
    CueSlot* second = cues->GetSlot(1);  // the next cue golden cups unlock (3 cups)
    CueSlot* third = cues->GetSlot(2);
    CueSlot* fifth = cues->GetSlot(4);
    // selectFrame marks an owned cue and select the equipped one. Cue 1 shows both, while cue 5,
    // owned but not equipped, shows the frame alone.
    EXPECT_TRUE(Shown(first->selectFrame) && Shown(first->select));
    EXPECT_FALSE(Shown(first->go_cup));
    // The next cue to unlock is drawn unlocked with its cup target although it is not owned yet;
    // the one after it is drawn locked.
    EXPECT_FALSE(second->rawImage->shownLocked());
    EXPECT_TRUE(Shown(second->go_cup));
    EXPECT_EQ(second->text_needCupCount->text(), "Stage - 3");
    EXPECT_TRUE(third->rawImage->shownLocked());
    EXPECT_TRUE(Shown(fifth->selectFrame));
    EXPECT_FALSE(Shown(fifth->select));
    EXPECT_EQ(cues->cueArt->shownCue(), 1);

    raised.clear();
    // Tapping a cue that is not owned leaves cue 1 equipped and raises none of the logged events.
    Tap(second->gameObject());
    EXPECT_EQ(Lua().GetNowCue(), 1);
    EXPECT_TRUE(raised.empty());
    Tap(fifth->gameObject());
    EXPECT_EQ(Lua().GetNowCue(), 5);
    EXPECT_EQ(raised, (std::vector<std::string>{"PO_SetCue 5"}));
    // The slots and the shown cue follow the new equipped cue.
    EXPECT_TRUE(Shown(fifth->select));
    EXPECT_FALSE(Shown(first->select));
    EXPECT_EQ(cues->cueArt->shownCue(), 5);
}

TEST_F(CollectionTest, ATableBoughtForGoldIsOwnedAndEquippedAndTooLittleGoldChangesNothing) {
    // AddTable leaves table 2 for sale rather than owned: its slot shows the buy frame and a price
    // until the purchase below. The pending table notice is what makes Open show the table side.
    UserDataMgr::AddTable(2);
    UserDataMgr::SetNewTablePrompt(true);
    Open();
    TableWindow* tables = window->tableWindow.Get();
    ASSERT_EQ(tables->slotList.size(), 5u);
    TableSlot* first = tables->slotList[0].Get();
    TableSlot* second = tables->slotList[1].Get();
    TableSlot* third = tables->slotList[2].Get();
    EXPECT_TRUE(Shown(first->selectFrame) && Shown(first->select));
    EXPECT_TRUE(Shown(second->buyFrame));
    EXPECT_EQ(second->text_price->text(), "20000");
    EXPECT_TRUE(Shown(third->NotGetFrame));
    EXPECT_EQ(third->text_stage->text(), "Stage - 12");
    ASSERT_TRUE(tables->nowTable);
    EXPECT_EQ(tables->nowTable->GetComponent<TableArt>()->shownTable(), 1);

    // One coin short of the price of 20000, so the tap must leave the gold, the buy frame and the
    // equipped table as they were.
    Give(19999, 0);
    Tap(second->buyButton->gameObject());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough gold coins"});
    EXPECT_EQ(UserDataMgr::GetGold(), 19999);
    EXPECT_TRUE(Shown(second->buyFrame));
    EXPECT_EQ(UserDataMgr::PlayerData()->NowTableID, 1);

    ClearToasts();
    Give(1, 0);
    // Give adds to the balance: 19999 + 1 = 20000, exactly the price, so the purchase goes through
    // and leaves 0. The bought table is equipped at once, without a second tap.
    Tap(second->buyButton->gameObject());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"You bought a new table!"});
    EXPECT_EQ(UserDataMgr::GetGold(), 0);
    EXPECT_TRUE(BuyableEquipNode::Owns(BuyableEquipNode::kTable, 2));
    EXPECT_EQ(UserDataMgr::PlayerData()->NowTableID, 2);
    EXPECT_TRUE(Shown(second->select));
    EXPECT_FALSE(Shown(first->select));
    EXPECT_EQ(tables->nowTable->GetComponent<TableArt>()->shownTable(), 2);

    // Choosing a bought table equips it; the side forgets its slots when hidden.
    Tap(first->selectButton->gameObject());
    EXPECT_EQ(UserDataMgr::PlayerData()->NowTableID, 1);
    // Hiding the side empties slotList, so the slot pointers taken from it earlier are not used
    // after this.
    tables->gameObject()->SetActive(false);
    EXPECT_TRUE(tables->slotList.empty());
}

TEST_F(CollectionTest, TheCueCardShowsHowEachCueIsObtainedAndBuysADiamondCue) {
    CubeCtr* card = Card();
    raised.clear();
    // Cue 4 costs 300 diamonds: with exactly 300 the card shows the short look, and buying works.
    Give(0, 300);
    // The card takes its cue from this event's payload, a shared pointer to the offer, and answers
    // by raising SelectShopCue with the cue's number.
    EventMgr::Tigger(GameEvent::OnClickCub, CueOffer(4));
    EXPECT_EQ(card->currentCueInfo->CueID, 4);
    EXPECT_EQ(card->buttonLook(), CubeCtr::kCannotBuy);
    EXPECT_EQ(card->price_text->text(), "300");
    EXPECT_EQ(card->power_text->text(), "55");
    // The slider holds the printed power as a share of 100: 55 becomes 0.55.
    EXPECT_FLOAT_EQ(card->power_slider->value(), 0.55f);
    EXPECT_FLOAT_EQ(card->gold_slider->value(), 0.15f);
    EXPECT_FLOAT_EQ(card->line_slider->value(), 0.5f);
    EXPECT_EQ(raised.back(), "SelectShopCue 4");
    // The first tap spends 300 - 300 = 0 diamonds left and makes the cue owned but not equipped.
    // The same button then equips it on the second tap, so the look goes from kOwned to kEquipped.
    Tap(card->buy_btn->gameObject());
    EXPECT_EQ(UserDataMgr::GetDiamonds(), 0);
    EXPECT_TRUE(BuyableEquipNode::Owns(BuyableEquipNode::kCue, 4));
    EXPECT_EQ(card->buttonLook(), CubeCtr::kOwned);
    EXPECT_EQ(Count("n_buyclub"), 1);
    Tap(card->buy_btn->gameObject());
    EXPECT_EQ(Lua().GetNowCue(), 4);
    EXPECT_EQ(card->buttonLook(), CubeCtr::kEquipped);
    EXPECT_TRUE(Shown(card->_imgEquip));

    // Cue 5 with too few diamonds: the diamond ad offer, nothing bought.
    EventMgr::Tigger(GameEvent::OnClickCub, CueOffer(5));
    // Buying cue 4 used up the diamonds, so this tap can't pay and opens the ad window instead.
    Tap(card->buy_btn->gameObject());
    EXPECT_EQ(adWindows, std::vector<int>{static_cast<int>(AdsRewardType::Diamonds)});
    EXPECT_FALSE(BuyableEquipNode::Owns(BuyableEquipNode::kCue, 5));

    // A fragment cue without fragments: "0/" and the price, an empty bar; with some, the share.
    EventMgr::Tigger(GameEvent::OnClickCub, CueOffer(6));
    EXPECT_EQ(card->price_text->text(), "0/30");
    EXPECT_TRUE(Shown(card->fragmentSlider.Get()));
    EXPECT_FLOAT_EQ(card->fragmentSlider->value(), 0);
    EXPECT_FALSE(Shown(card->buy_btn.Get()));
    // The offer is sent again after the bag changes, and the card then shows the new count: 12 of
    // 30 fragments fill 12 / 30 = 0.4 of the bar.
    Lua().AddBagItem(20001, 12);
    EventMgr::Tigger(GameEvent::OnClickCub, CueOffer(6));
    EXPECT_EQ(card->price_text->text(), "12/30");
    EXPECT_FLOAT_EQ(card->fragmentSlider->value(), 0.4f);

    // The seven-day cue shows its notice only.
    EventMgr::Tigger(GameEvent::OnClickCub, CueOffer(8));
    EXPECT_TRUE(Shown(card->msg.Get()));
    EXPECT_EQ(card->msg->text(), LocalText("7 days login"));
    EXPECT_FALSE(Shown(card->buy_btn.Get()));
    EXPECT_FALSE(Shown(card->price_text.Get()));
}

TEST_F(CollectionTest, ACueMadeFromFragmentsIsEquippedOrLeftAndEitherWayTheChestsHearIt) {
    // Opens the window for cue 6 and waits for it to settle. It returns a Ref because the window
    // destroys itself on closing, and the tests below detect that by the reference turning false.
    auto open = [this] {
        auto* made = shell.windowMgr->CreateWindow<MakeCueWindow>();
        made->SetCueInfo(LocalData_CueInfo::Instance().GetCue(6));
        Seconds(0.3);
        return Ref<MakeCueWindow>(made);
    };
    Ref<MakeCueWindow> made = open();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->cueName->text(), LocalText("cue_name_6"));
    EXPECT_EQ(made->cueArt->shownCue(), 6);
    // An ASSERT, because the next line reads parts[0].
    ASSERT_FALSE(made->parts.empty());
    EXPECT_TRUE(made->parts[0]->sprite());
    Tap(made->equipButton->gameObject());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"您已装备成功!"});
    EXPECT_EQ(Lua().GetNowCue(), 6);
    // Only the last event is compared, since equipping may log others before it. The quit path
    // below compares the whole list, which shows that TryCreateCue is all it raises.
    EXPECT_EQ(raised.back(), "TryCreateCue");
    Seconds(0.3);
    EXPECT_FALSE(made);

    raised.clear();
    made = open();
    Tap(made->quitButton->gameObject());
    EXPECT_EQ(raised, std::vector<std::string>{"TryCreateCue"});
    // Still 6 from the first half of the test, so leaving the window did not change the equipped
    // cue.
    EXPECT_EQ(Lua().GetNowCue(), 6);
    Seconds(0.3);
    EXPECT_FALSE(made);

    // No cue: the window closes.
    made = shell.windowMgr->CreateWindow<MakeCueWindow>();
    // Without a cue the window closes by itself, with no button pressed.
    made->SetCueInfo(nullptr);
    Seconds(0.3);
    EXPECT_FALSE(made);
}

// The button follows the notice from frame to frame, which is why two frames run after each change
// of the notice before the glow is checked.
TEST_F(CollectionTest, TheLobbyButtonGlowsWhileANewItemWaitsUntilItIsClicked) {
    auto button = Resources::Load<GameObject>(ShopTemplatePaths::ButtonCue);
    GameObject* made = Instantiate(button.get(), shell.windowMgr->windowContainer.Get());
    auto* ctrl = made->GetComponent<ButtonCue>();
    Frames(2);
    EXPECT_FALSE(ctrl->effectGo);
    EXPECT_FALSE(Shown(ctrl->newImage.Get()));
    // Adding a cue raises the new-cue notice by itself; the test doesn't set the prompt.
    UserDataMgr::AddCue(3);
    Frames(2);
    EXPECT_TRUE(ctrl->effectGo);
    EXPECT_TRUE(Shown(ctrl->newImage.Get()) && Shown(ctrl->newImage2.Get()));
    // Hide and Show only switch the glow object off and on, so effectGo stays valid between them.
    // A click removes the object, and the reference turns false.
    ctrl->Hide();
    EXPECT_TRUE(ctrl->isHide);
    EXPECT_FALSE(ctrl->effectGo->activeSelf());
    ctrl->Show();
    EXPECT_TRUE(ctrl->effectGo->activeSelf());
    // A click takes the glow away; it comes back while the notice still waits.
    ctrl->btn->Press();
    EXPECT_FALSE(ctrl->effectGo);
    Frames(2);
    EXPECT_TRUE(ctrl->effectGo);
    // Clearing the notice is what ends the glow for good: after the same two frames that brought
    // it back above, it is now gone along with the new-item image.
    UserDataMgr::SetNewCuePrompt(false);
    Frames(2);
    EXPECT_FALSE(ctrl->effectGo);
    EXPECT_FALSE(Shown(ctrl->newImage.Get()));
}

}  // namespace
