// The challenge buildings on the node map: their views, the gamble popup's price, the dice gamble
// (through the buildings' hook, here a fake that reports the outcome), the buy-out, the level-up
// window, and the gold machines of the type-1 buildings.
#include <gtest/gtest.h>

#include <optional>

#include "MapFixture.h"
#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/framework/GameMessages.h"
#include "economy/templates/EconomyTemplates.h"
#include "economy/windows/BuyGoldWindow.h"
#include "engine/core/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "map/buildings/BuildingContainerCtrl.h"
#include "map/buildings/BuildingNodeCtrl.h"
#include "map/buildings/BuildingShowWindow.h"
#include "map/buildings/BuildingUpLvWindow.h"
#include "map/buildings/PWBuildingGambling.h"
#include "map/config/BuildingHooks.h"
#include "map/goldmachine/GoldMachineCtrl.h"
#include "map/model/buildings/BuildingDB.h"
#include "map/model/goldmachine/GoldMachineModel.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "support/LogCapture.h"

namespace {

using Velmora::GameModule::GameManager;

// A test boots the map, activates a building, opens its popup and presses a button. A gamble then
// stands still: the hook only stores the callback, and the test ends the game by calling pending
// with true for a win or false for a loss.
class BuildingTest : public maptest::MapTest {
  protected:
    BuildingTest() {
        RegisterEconomyTemplates();
        // The fake gamble: remembers the building and reports what `outcome` says.
        BuildingHooks::Instance().OpenGuessDice = [this](int id, std::function<void(bool)> onEvent) {
            gambled = id;
            pending = std::move(onEvent);
        };
        EventMgr::Add(GameEvent::KickWinReturnMap, engine::HandlerKey{this, "kickwin"},
                      [this](const std::any& uid) { kickWins.push_back(std::any_cast<std::string>(uid)); });
    }

    BuildingsModel& Buildings() const { return *GameDataModel::Instance()->_buildingModel; }
    BuildingNode& Building(const std::string& uid) const { return *Buildings().FindBuilding(uid); }
    // Looks through the building container of each page, as a building may stand on any of them;
    // nullptr when no page has it.
    BuildingNodeCtrl* BuildingView(const std::string& uid) const {
        for (MapCtrl* page : Screen().GetMaps())
            if (auto* view = page->GetComponent<BuildingContainerCtrl>()->FindBuildingCtrl(uid)) return view;
        return nullptr;
    }
    // Finds a window by its type below the window container. nullptr means that no such window is
    // there.
    template <typename T>
    T* Window() const {
        return shell.windowMgr->windowContainer->gameObject()->GetComponentInChildren<T>();
    }
    // Activates building uid (its unlock node finished) and lets the unlock play.
    void Activate(const std::string& uid) {
        // The model is switched first and the view is then told to play the unlock; the wait
        // covers the animation, so a tap that follows meets an unlocked building.
        Buildings().SetActive(uid, true);
        BuildingView(uid)->PlayActived();
        Seconds(1.5);
    }
    // Taps the building and takes the last popup. Gives nullptr when the tap opened none, and also
    // when the last one is of another type.
    PWBuildingGambling* OpenPopup(const std::string& uid) {
        Tap(BuildingView(uid)->gameObject());
        auto popups = MapPopups();
        return popups.empty() ? nullptr : dynamic_cast<PWBuildingGambling*>(popups.back());
    }
    // AddGold takes a difference, so the wanted amount is turned into one: with 5000 held,
    // SetGold(99) adds -4901.
    void SetGold(int64_t gold) { UserDataMgr::AddGold(gold - static_cast<int64_t>(UserDataMgr::GetGold())); }
    void SetDiamonds(int64_t n) {
        UserDataMgr::AddDiamonds(n - static_cast<int64_t>(UserDataMgr::GetDiamonds()));
    }

    // Has no value until a gamble has been opened.
    std::optional<int> gambled;
    // The callback of the gamble in progress. It is empty until the hook is called, which is how a
    // test sees that no dice game was opened.
    std::function<void(bool)> pending;
    std::vector<std::string> kickWins;
};

TEST_F(BuildingTest, ThePagesBuildingsStandOnItsBuildingPointsLockedWithTheirHint) {
    Boot(0);
    for (const char* uid : {"1", "2"}) {
        BuildingNodeCtrl* view = BuildingView(uid);
        ASSERT_NE(view, nullptr) << uid;
        // Without a boss list the buildings are won by the dice.
        EXPECT_EQ(dynamic_cast<BuildingBossNodeCtrl*>(view), nullptr);
        EXPECT_TRUE(view->_anim->gameObject()->activeSelf());
        EXPECT_TRUE(view->_textTip->gameObject()->activeSelf());
    }
    EXPECT_EQ(BuildingView("1")->_textTip->text(), "完成第 5 后解锁");
    // The template is chosen by the uid alone, so building 3 can be checked without a view of it.
    EXPECT_EQ(BuildingContainerCtrl::TemplateOf("3"), BuildingContainerCtrl::kBuildingBossNode);

    // A locked building's tap shows its hint and charges nothing.
    SetGold(5000);
    Tap(BuildingView("1")->gameObject());
    EXPECT_TRUE(MapPopups().empty());
    EXPECT_EQ(Tips().back(), "完成第 5 后解锁");
    EXPECT_EQ(UserDataMgr::GetGold(), 5000);
}

TEST_F(BuildingTest, ThePopupShowsThePriceTheGambleChargesAndTheGambleSavesItsCount) {
    // The overlay must be in place before Boot, so that the map comes up with these costs. 333 is
    // there for a price that does not come out whole.
    test::AssetOverlay costs;
    costs.Put("Json/Map/Buildings.json",
              R"({"root":{"buildings":[)"
              R"({"id":"1","type":1,"args":1,"cost":1000,"iconName":"building_1_1"},)"
              R"({"id":"2","type":2,"args":2,"cost":333,"iconName":"building_2_1"}]}})");
    Boot(0);
    Activate("1");
    Activate("2");
    // The price grows 10 % per gamble, at most double.
    for (auto [gambles, price] :
         std::vector<std::pair<int, int>>{{0, 1000}, {1, 1100}, {5, 1500}, {10, 2000}, {11, 2000}})
        EXPECT_EQ(BuildingNodeCtrl::GamblePrice("1", gambles), price) << gambles;
    // 333 * 1.1 = 366.3, charged as 366 whole gold.
    EXPECT_EQ(BuildingNodeCtrl::GamblePrice("2", 1), 366);

    // Enough for both rounds even at the doubled price of 2000, so neither can end in the top-up
    // window.
    SetGold(5000);
    for (int gamble = 0; gamble < 2; ++gamble) {
        PWBuildingGambling* popup = OpenPopup("1");
        ASSERT_NE(popup, nullptr);
        // The figure is read from the popup and then compared with the gold really taken, so a
        // price shown and a price charged that drift apart fail here.
        const int shown = std::stoi(popup->_needGold->text());
        const double before = UserDataMgr::GetGold();
        popup->GetButton(1)->onClick.Invoke();
        Frames(2);
        EXPECT_EQ(before - UserDataMgr::GetGold(), shown) << gamble;
        ASSERT_TRUE(pending);
        EXPECT_FALSE(Screen().gameObject()->activeSelf());
        // Moved into a local before it is called, so that the callback does not run out of a
        // member that another gamble could overwrite meanwhile.
        auto loss = std::move(pending);
        loss(false);  // a loss keeps the gold spent
        EXPECT_TRUE(Screen().gameObject()->activeSelf());
    }
    EXPECT_EQ(gambled, 1);
    EXPECT_EQ(Building("1").FailedCount, 2);
    // Read once from the live model and once through a fresh BuildingDB, so the count has to be
    // saved and not just held in memory.
    EXPECT_EQ(BuildingDB().Get("1")->FailedCount, 2);
    EXPECT_FALSE(Building("1").GetFinished());
    EXPECT_TRUE(kickWins.empty());
}

TEST_F(BuildingTest, ShortOfGoldTheTopUpOpensAndNothingIsSpent) {
    Boot(0);
    Activate("1");
    SetGold(99);
    OpenPopup("1")->GetButton(1)->onClick.Invoke();
    Frames(2);
    EXPECT_NE(Window<BuyGoldWindow>(), nullptr);
    EXPECT_EQ(UserDataMgr::GetGold(), 99);
    // A try that could not be paid is not counted as a lost gamble.
    EXPECT_EQ(Building("1").FailedCount, 0);
    EXPECT_FALSE(pending);
}

TEST_F(BuildingTest, AWonGambleFinishesTheBuildingAndStartsItsMachine) {
    Boot(0);
    Activate("1");
    SetGold(1000);
    OpenPopup("1")->GetButton(1)->onClick.Invoke();
    Frames(2);
    ASSERT_TRUE(pending);
    pending(true);
    // All three checks run before the next frame: the event, the finished state and the machine's
    // record are made inside the callback.
    EXPECT_EQ(kickWins, std::vector<std::string>{"1"});
    EXPECT_TRUE(Building("1").GetFinished());
    EXPECT_TRUE(GoldMachineModel().ExistMachine("1"));
    // The finish plays for a second; then the machine shows on the view with the level-up button.
    BuildingNodeCtrl* view = BuildingView("1");
    EXPECT_TRUE(view->_finishFlag->activeSelf());
    EXPECT_FALSE(view->_stageFlag->activeSelf());
    Seconds(1.2);
    EXPECT_TRUE(view->goldMachineCtr->goldMachineGO->activeSelf());
    EXPECT_TRUE(view->_btnLevelUp->gameObject()->activeSelf());
    // Building 2 (no machine) never gets a record.
    EXPECT_FALSE(GoldMachineModel().ExistMachine("2"));
}

TEST_F(BuildingTest, ABuyOutTakesThirtyDiamondsOrOffersTheDiamondAd) {
    Boot(0);
    Activate("1");
    // One diamond short of the price.
    SetDiamonds(29);
    OpenPopup("1")->GetButton(2)->onClick.Invoke();
    Frames(2);
    EXPECT_NE(Window<AdsAddRewardWindow>(), nullptr);
    EXPECT_FALSE(Building("1").GetFinished());
    EXPECT_EQ(UserDataMgr::GetDiamonds(), 29);

    SetDiamonds(30);
    PWBuildingGambling* popup = nullptr;
    // The refusal leaves the popup open, so the second try uses the same one. The loop overwrites
    // popup at each step, so it ends as nullptr unless the last popup in the list is the gamble's.
    for (PopupWindow* p : MapPopups())
        popup = dynamic_cast<PWBuildingGambling*>(p);
    ASSERT_NE(popup, nullptr);
    popup->GetButton(2)->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(UserDataMgr::GetDiamonds(), 0);
    EXPECT_TRUE(Building("1").GetFinished());
    // Finished by the buy-out, then once more by its own "BuildingKickWin".
    EXPECT_EQ(Building("1").FinishedCount, 2);
    EXPECT_NE(Window<BuildingShowWindow>(), nullptr);
    // A finished building's tap opens no popup (the towns screen is not placed here).
    const size_t popups = MapPopups().size();
    Tap(BuildingView("1")->gameObject());
    EXPECT_EQ(MapPopups().size(), popups);
}

TEST_F(BuildingTest, TheLevelUpWindowChargesRaisesTheLevelAndReportsOnClose) {
    Boot(0);
    Activate("1");
    // Finished straight in the model, without a gamble or its price; the building then stands at
    // level 1.
    Buildings().FinishNode("1");
    SetGold(600);
    BuildingNodeCtrl* view = BuildingView("1");
    view->_btnLevelUp->onClick.Invoke();
    Frames(2);
    BuildingUpLvWindow* window = Window<BuildingUpLvWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->now_lv->text(), "Lv.1");
    EXPECT_TRUE(window->nextFrame->activeSelf());
    window->OnBtn_UpLv();  // 500 of 600
    Seconds(1.2);
    EXPECT_EQ(UserDataMgr::GetGold(), 100);
    EXPECT_EQ(Building("1").CurLevel, 2);
    EXPECT_EQ(BuildingDB().Get("1")->CurLevel, 2);
    window->OnBtn_UpLv();  // 1000: not enough
    Frames(2);
    EXPECT_EQ(Tips().back(), LocalText("gold not enough"));
    EXPECT_EQ(Building("1").CurLevel, 2);
    // Closing is what reports the new level, so the label on the map is read only after it.
    window->OnBtn_Close();
    Seconds(0.5);
    EXPECT_EQ(view->_txtLevel->text(), "Lv.2");

    // At the top level only this level shows, moved down, with the mark.
    Buildings().Levelup("1", 5);
    view->_btnLevelUp->onClick.Invoke();
    Frames(2);
    // Fetched anew, since the earlier pointer belongs to the window that was closed.
    window = Window<BuildingUpLvWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->nextFrame->activeSelf());
    EXPECT_TRUE(window->go_max->activeSelf());
    EXPECT_EQ(engine::ui::RectOf(window->nowFrame.Get())->anchoredPosition(), (engine::Vector2{0, -290}));
    window->OnBtn_UpLv();
    Frames(2);
    EXPECT_EQ(Tips().back(), LocalText("building level upper limit"));
}

// ---- gold machines ----

class GoldMachineTest : public BuildingTest {
  protected:
    // Building 1 finished at that level, its machine started at the fixture's clock.
    void Machine(int level) {
        // The order matters: the pages must exist before a building is activated, and finishing it
        // is what starts the machine's record.
        Boot(0);
        Buildings().SetActive("1", true);
        Buildings().FinishNode("1");
        // Levelup takes the level to reach and not a number of steps, so 1 leaves the building at
        // level 1.
        Buildings().Levelup("1", level);
    }
    // Moves only the clock that the records are dated by. Unlike Seconds it runs no frame, so the
    // view does nothing by itself; a negative value turns the clock back.
    void Advance(double seconds) { engine::Clock::Set(engine::Clock::Now().AddSeconds(seconds)); }
};

TEST_F(GoldMachineTest, ShortGoldTextsAndTheCountdownRoundHalvesToEven) {
    // What is left below a thousand is cut off: 12345 gives 12k, and 12345678 gives 12m345k. From
    // a million on, the smaller units are written even when they are zero.
    for (auto [size, text] : std::vector<std::pair<int, std::string>>{{999, "999"},
                                                                      {1000, "1k"},
                                                                      {12345, "12k"},
                                                                      {1000000, "1m0k"},
                                                                      {5000000, "5m0k"},
                                                                      {12345678, "12m345k"},
                                                                      {1000000000, "1b0m0k"}})
        EXPECT_EQ(GoldMachineCtrl::calc(size), text) << size;
    Boot(0);
    GoldMachineCtrl& machine = *BuildingView("1")->goldMachineCtr;
    // The seconds are not padded to two digits, so 5.4 shows as 0:5. 45.5 goes up to 46 and 44.5
    // down to 44, the even neighbour in both cases.
    for (auto [rest, text] :
         std::vector<std::pair<float, std::string>>{{5.4f, "0:5"}, {45.5f, "0:46"}, {44.5f, "0:44"}}) {
        machine.UpdateRestTime(rest);
        EXPECT_EQ(machine._txtTime->text(), text) << rest;
    }
}

TEST_F(GoldMachineTest, ACheckCreditsTheElapsedSecondsAtTheRateAndStartsTheCountdown) {
    Machine(5);  // 2.5 gold a second
    // A second model object beside the view's own: both work on the same stored records, so what
    // the view credits can be read here.
    GoldMachineModel model;
    const engine::DateTime started = model.GetLastTime("1");
    model.StartGoldMachine("1");  // a second start keeps the record
    EXPECT_EQ(model.GetLastTime("1"), started);
    EXPECT_EQ(model.db.GetAll()->size(), 1u);

    // 151 * 2.5 = 377.5, and the half is cut off, not rounded to 378. The time shown, 31, is 151
    // less two full minutes.
    Advance(151);
    GoldMachineCtrl& machine = *BuildingView("1")->goldMachineCtr;
    machine.CheckGoldMachine();
    EXPECT_EQ(model.GetAmount("1"), 377);
    EXPECT_EQ(machine._txtAmount->text(), "377");
    EXPECT_EQ(machine._txtTime->text(), "0:31");

    // A clock set back credits nothing and moves LastDate.
    Advance(-100);
    // The clock now stands 51 seconds after the start but 100 before the last credit. The gold
    // stays, and the next credit counts from this earlier time.
    model.UpdateGold("1", engine::Clock::Now());
    EXPECT_EQ(model.GetAmount("1"), 377);
    EXPECT_EQ(model.GetLastTime("1"), engine::Clock::Now());

    // Collected: the gold goes to the player; an empty machine pays nothing.
    SetGold(0);
    machine.OnBtn();
    EXPECT_EQ(UserDataMgr::GetGold(), 377);
    EXPECT_EQ(machine._txtAmount->text(), "0");
    // The first claim emptied the machine, so a second one right after it finds nothing.
    EXPECT_EQ(model.ClaimGold("1"), 0);
}

TEST_F(GoldMachineTest, ALevelUpsRateCountsFromTheNextCreditAndAMissingRowCreditsNothing) {
    Machine(1);  // 0.5 a second
    GoldMachineModel model;
    Advance(10);
    Buildings().Levelup("1", 2);  // 1.0 a second, for the whole uncredited span
    // The rate is looked up when the gold is credited: the 10 seconds give 10 at level 2, though
    // at level 1, where they were spent, they would have given 5.
    model.UpdateGold("1", engine::Clock::Now());
    EXPECT_EQ(model.GetAmount("1"), 10);

    test::LogCapture log;
    Buildings().Levelup("1", 9);  // no level row
    Advance(10);
    // With no rate to be found the amount stays at 10, and the log tells why.
    model.UpdateGold("1", engine::Clock::Now());
    EXPECT_EQ(model.GetAmount("1"), 10);
    EXPECT_TRUE(log.Contains("no level row"));
    // Building 7 has no machine. The call must return with a log line and not fail on the missing
    // record.
    model.UpdateGold("7", engine::Clock::Now());
    EXPECT_TRUE(log.Contains("增加金币的金币工厂不存在7"));
}

TEST_F(GoldMachineTest, TheViewsCountdownCreditsEveryMinute) {
    Machine(1);
    BuildingNodeCtrl* view = BuildingView("1");
    // The building was finished in the model, so the view is made to read its state before the
    // countdown is expected to run.
    view->UpdateState();
    GoldMachineCtrl& machine = *view->goldMachineCtr;
    ASSERT_TRUE(machine.hasGoldMachine);
    // Both kinds of time have to pass: Advance moves the clock that the credit is measured by, and
    // Seconds runs the frames that count down to it. 61 * 0.5 = 30.5 gives 30 gold.
    Advance(61);
    Seconds(61);
    EXPECT_EQ(GoldMachineModel().GetAmount("1"), 30);
    EXPECT_EQ(machine._txtAmount->text(), "30");
}

}  // namespace
