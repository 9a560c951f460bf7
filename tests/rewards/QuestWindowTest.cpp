// The quest window: the slot order, a claim turning its slot at once, the go-to, the points bar, the
// 100-point chest, the title page's tab; and as a player sees it under Xvfb ("quest_window.png",
// "sevendays.png").
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "data/PlayerPrefsDB.h"
#include "data/PlayerPrefsTables.h"
#include "engine/ui/controls/Toggle.h"
#include "rewards/login/SevenDaysWindow.h"
#include "rewards/quests/QuestContainerCtrl.h"
#include "rewards/quests/QuestCtrl.h"
#include "rewards/quests/QuestPointBonusCtrl.h"
#include "rewards/quests/QuestWindow.h"
#include "support/LookFixture.h"

namespace {

using rewardstest::RewardsTest;

// Boots the map with the quest window and drives the window through its own buttons, toggles and
// go-to calls, then reads the resulting slots, chests and page state. The constructor prepares one
// quest in each state before the window is first shown. Show activates the window and runs three
// frames, and Order, Slot and Page read what is then on the page, so a test changes stored quest
// data first and calls Show afterwards.
class QuestWindowTest : public RewardsTest {
  protected:
    QuestWindowTest() {
        BootWithQuests();
        // The log-in counted quest 7 (complete); quest 31 is on its way, quest 9 claimed.
        QuestService service;
        // Quest 31 needs 3 stage ends, so a count of 1 keeps it in progress. Quest 9 needs 1 and
        // can be claimed right after its count is set. Quest 12 is left untouched at 0.
        service.SetProcess(31, 1);
        service.SetProcess(9, 1);
        service.Claim(9);
    }
    QuestWindow& Window() const { return *dynamic_cast<QuestWindow*>(shell.uiMgr->questWindow.Get()); }
    QuestContainerCtrl& Page() const { return *Window()._arrPages[0]->GetComponent<QuestContainerCtrl>(); }
    void Show() {
        Window().gameObject()->SetActive(true);
        Frames(3);
    }
    // Reads the quest ids in the order of the content's children, which is the order on screen.
    // Children without a quest slot, or with a slot not yet given its quest, are skipped.
    std::vector<int> Order() const {
        std::vector<int> ids;
        engine::Transform* content = Page().content.Get();
        for (int i = 0; i < content->childCount(); ++i)
            if (auto* slot = content->GetChild(i)->GetComponent<QuestCtrl>(); slot && slot->vo)
                ids.push_back(slot->vo->QuestID);
        return ids;
    }
    // Searches the page's own list rather than the content's children, so it finds a slot wherever
    // it stands. Gives null for a quest without a slot.
    QuestCtrl* Slot(int id) const {
        for (const auto& slot : Page().list)
            if (slot && slot->vo->QuestID == id) return slot.Get();
        return nullptr;
    }
    static bool Shown(const engine::Ref<engine::ui::Button>& button) {
        return button->gameObject()->activeSelf();
    }
};

TEST_F(QuestWindowTest, SlotsListCompleteThenInProgressThenClaimedAndAClaimTurnsItsSlot) {
    Show();
    // Quest 7 is complete, 31 and 12 are in progress with 1 of 3 and 0 of 1, and 9 is claimed.
    EXPECT_EQ(Order(), (std::vector<int>{7, 31, 12, 9}));
    QuestCtrl* quest7 = Slot(7);
    ASSERT_NE(quest7, nullptr);
    EXPECT_TRUE(Shown(quest7->_arrButton[1]));
    EXPECT_FALSE(Shown(quest7->_arrButton[0]));
    // The three buttons share one place in the slot: 0 shows while in progress, 1 when complete, 2
    // once claimed. The press must swap 1 for 2 without a frame in between.
    quest7->_arrButton[1]->Press();
    EXPECT_TRUE(Shown(quest7->_arrButton[2]));
    EXPECT_FALSE(Shown(quest7->_arrButton[1]));
    EXPECT_FLOAT_EQ(quest7->_alpha->alpha(), 0.5f);
    EXPECT_EQ(Order(), (std::vector<int>{7, 31, 12, 9}))
        << "the order changes only when the page is built again";
    // 70 of 120 points; the chests at 20 and 50 glow, the 100-point one has its own look.
    EXPECT_EQ(Page()._txtQuestPoint->text(), "70");
    EXPECT_NEAR(Page()._sliderQuestPoint->value(), 70.0f / 120.0f, 1e-4);
    std::vector<QuestPointBonusCtrl*> chests;
    for (int i = 0; i < Page().bonusBoxContent->childCount(); ++i)
        chests.push_back(Page().bonusBoxContent->GetChild(i)->GetComponent<QuestPointBonusCtrl>());
    ASSERT_EQ(chests.size(), 3u);
    EXPECT_EQ(chests[0]->state, QuestPointBonusCtrl::Claimable);
    EXPECT_EQ(chests[1]->state, QuestPointBonusCtrl::Claimable);
    EXPECT_EQ(chests[2]->state, QuestPointBonusCtrl::Locked);
    // The state picks the colour array and the kind of chest picks the index: the 100-point chest
    // takes index 1, the first chest index 0.
    EXPECT_EQ(chests[2]->_buttonImage->color(), chests[2]->_spNormal[1]);
    EXPECT_EQ(chests[0]->_buttonImage->color(), chests[0]->_spComplete[0]);
    chests[0]->_button->Press();
    EXPECT_EQ(chests[0]->state, QuestPointBonusCtrl::Opened);
    EXPECT_FALSE(chests[0]->_lightBox->activeSelf());
}

TEST_F(QuestWindowTest, ThePointsBarIsTheShareOfAllPoints) {
    QuestService().Claim(7);  // 60 + 10 of 120
    // Taking back the claim of quest 9 removes its 10 points from the 70, which leaves 60 of 120.
    // It happens before Show, so the page is built from the changed data.
    PlayerPrefsDB().Delete(QuestBonusClaimed{9});
    Show();
    EXPECT_FLOAT_EQ(Page()._sliderQuestPoint->value(), 0.5f);
}

TEST_F(QuestWindowTest, TheTabsShowOnePageEachAndTheListNeverDoubles) {
    Show();
    Window()._arrToggles[1]->SetIsOn(true);
    EXPECT_FALSE(Window()._arrPages[0]->activeSelf());
    EXPECT_TRUE(Window()._arrPages[1]->activeSelf());
    Window()._arrToggles[0]->SetIsOn(true);
    Frames(1);
    EXPECT_TRUE(Window()._arrPages[0]->activeSelf());
    // Coming back to the first tab must not leave earlier slots behind: four quests give four
    // slots, both among the children and in the page's list.
    EXPECT_EQ(Order().size(), 4u);
    EXPECT_EQ(Page().list.size(), 4u);
}

TEST_F(QuestWindowTest, GoToClosesTheWindowAndALoginRewardQuestOpensTheSevenDayWindow) {
    PlayerPrefsDB().Delete(QuestBonusClaimed{9});
    // With its claim deleted and its count at 0 of 1, quest 9 is in progress again, the state in
    // which a quest has somewhere to go to.
    PlayerPrefsDB().Insert(QuestProcess{9, 0});
    Show();
    Slot(31)->Goto();
    EXPECT_FALSE(Window().gameObject()->activeSelf());
    // Quest 31 counts stage ends, so its go-to closes the window without opening the seven-day
    // one. This also proves that the window found further down comes from quest 9.
    EXPECT_EQ(engine::GameObject::Find("Canvas")->GetComponentInChildren<SevenDaysWindow>(), nullptr);
    Show();
    Slot(9)->Goto();
    Frames(2);
    EXPECT_FALSE(Window().gameObject()->activeSelf());
    EXPECT_NE(engine::GameObject::Find("Canvas")->GetComponentInChildren<SevenDaysWindow>(), nullptr);
}

class QuestWindowLook : public test::LookFixture<QuestWindowTest> {};

TEST_F(QuestWindowLook, TheQuestPageAndTheSevenDayWindow) {
    // The fixture's claim left its reward popup open.
    engine::Transform* popups = MapUIMgr::Instance()->_global2PopupContainer.Get();
    // Children leave the container at once, so the loop counts down: going up would skip the child
    // that moves into the freed index.
    for (int i = popups->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(popups->GetChild(i)->gameObject());
    Show();
    Frames(20);
    test::Picture shot = capture.Shot("quest_window");
    ASSERT_FALSE(shot.empty());
    // The window's navy panel stands over the map in the middle of the screen.
    EXPECT_TRUE(test::Near(shot.At(shot.width / 2, shot.height / 2 + shot.height / 3), 0x14, 0x21, 0x3D, 40));
    // The title page: the held and the next title as medals, the next one's conditions and rewards.
    Window()._arrToggles[1]->SetIsOn(true);
    Frames(5);
    ASSERT_FALSE(capture.Shot("quest_titles").empty());
    Window().Close();
    Frames(15);
    // The first day's reward is received before the clock moves on, so the seven-day window opens
    // on a later date with one reward already taken.
    UserDataMgr::ReceiveWeekLoginReward(1);
    engine::Clock::Set(engine::DateTime(2024, 3, 11, 9, 0, 0));
    EventMgr::Tigger(GameEvent::OpenSveneDayPanel);
    Frames(30);
    shot = capture.Shot("sevendays");
    ASSERT_FALSE(shot.empty());
}

}  // namespace
