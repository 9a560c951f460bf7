// Energy regeneration on an injected clock, the countdown the scripts and the profile show, and the
// energy widgets.
#include <gtest/gtest.h>

#include <string>

#include "EconomyFixture.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "data/config/GameItemConfig.h"
#include "economy/energy/Energy.h"
#include "economy/energy/PhyFrame.h"
#include "economy/energy/PhyMgr.h"
#include "economy/energy/PlayerProfileCtrl.h"
#include "map/config/LocalData_Node.h"
#include "map/model/GameDataModel.h"

namespace {

using namespace economytest;

// Energy here depends on two inputs, the stored stamp of the last energy step and the injected
// clock. The tests set both and read back the energy, the stamp and the widgets' texts. Arithmetic
// cases pass a time straight to PhyMgr::Regenerate; the others create a PhyMgr or a widget and let
// frames or events carry the change to it.
class EnergyTest : public EconomyTest {
  protected:
    static void Stamp(const DateTime& t) { UserDataMgr::SetLastReplyPhyTime(t); }
    static DateTime Stamped() { return UserDataMgr::PlayerData()->LastReplyPhyTime; }
    static std::string NextPhyTime() { return LuaTools::Instance().GetNextPhyTime().value_or("<none>"); }
};

// One point falls due per 1800 s, up to 20. A call that finds at least one full period moves the
// stamp to the time it was given, even when the cap leaves no room.
TEST_F(EnergyTest, EachFullPeriodSinceTheStampGivesOnePointUpToTheCap) {
    struct Case {
        const char* what;
        DateTime stamp;
        int energy;
        int after;
        // True when the stamp must move to kNow. Below one full period it has to stay, or frequent
        // checks would keep pushing the next point away.
        bool restamped;
    };
    // Worked through: 5400 / 1800 = 3 points, but 18 leaves room for 2. 3599 s give 1 and lose the
    // other 1799 s. A stamp 3600 s ahead counts by its distance, so 10 becomes 12. The empty stamp
    // lies so far back that the cap alone decides.
    const std::vector<Case> cases = {
        {"1799 s: nothing", kNow.AddSeconds(-1799), 10, 10, false},
        {"1800 s with 19", kNow.AddSeconds(-1800), 19, 20, true},
        {"5400 s with 18: room for 2", kNow.AddSeconds(-5400), 18, 20, true},
        {"3599 s with 0: one, the rest dropped", kNow.AddSeconds(-3599), 0, 1, true},
        {"full: nothing, but stamped", kNow.AddSeconds(-3600), 20, 20, true},
        {"above the cap: never reduced", kNow.AddHours(-3), 25, 25, true},
        {"a clock set back an hour counts as an hour", kNow.AddSeconds(3600), 10, 12, true},
        {"a new save without a stamp fills up", DateTime(), 3, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stamp(c.stamp);
        SetEnergy(c.energy);
        PhyMgr::Regenerate(kNow);
        EXPECT_EQ(UserDataMgr::GetPhy(), c.after);
        EXPECT_EQ(Stamped(), c.restamped ? kNow : c.stamp);
    }

    // The dropped remainder is not carried: 1799 s after the last step nothing comes.
    Stamp(kNow.AddSeconds(-3599));
    SetEnergy(0);
    PhyMgr::Regenerate(kNow);
    // Had the 1799 s left over by the first call been kept, this call would see 3598 s and give a
    // second point.
    PhyMgr::Regenerate(kNow.AddSeconds(1799));
    EXPECT_EQ(UserDataMgr::GetPhy(), 1);
    // This also shows that the call one second earlier left the stamp alone: restamped then, just
    // 1 s would have passed.
    PhyMgr::Regenerate(kNow.AddSeconds(1800));
    EXPECT_EQ(UserDataMgr::GetPhy(), 2);
}

TEST_F(EnergyTest, TheManagerChecksOnItsFirstFrameAndThenOncePerInterval) {
    Stamp(kNow.AddSeconds(-1800));
    SetEnergy(10);
    std::vector<int> gains;
    // Added before the manager exists, so the gain of its very first frame is recorded too.
    EventMgr::Add(GameEvent::PO_AddPhy, HandlerKey{this, "phy"},
                  [&gains](const std::any& n) { gains.push_back(std::any_cast<int>(n)); });
    GameObject::Create("PhyMgr")->AddComponent<PhyMgr>();
    Frames(2);
    EXPECT_EQ(gains, (std::vector<int>{1}));

    // The first check stamped kNow, so another point is due exactly now. The manager finds it when
    // its own interval runs out: 0.5 s is too short, 0.5 + 0.6 = 1.1 s is enough.
    Clock::Set(kNow.AddSeconds(1800));
    Seconds(0.5);
    EXPECT_EQ(UserDataMgr::GetPhy(), 11) << "half an interval: no check yet";
    Seconds(0.6);
    EXPECT_EQ(UserDataMgr::GetPhy(), 12);
    EXPECT_EQ(gains, (std::vector<int>{1, 1}));
}

TEST_F(EnergyTest, TheScriptsAndTheProfileCountDownToTheNextPoint) {
    LocalData_Node::Instance().Init();
    shell.canvas->AddComponent<GameDataModel>();
    GameObject::Create("PhyMgr")->AddComponent<PhyMgr>();
    // Made after the node data and the model, which have to be there for the profile to find its
    // player model.
    auto* profile = Make<PlayerProfileCtrl>(EconomyPaths::PlayerProfile);
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(profile->_playerModel);

    SetEnergy(5);
    Stamp(kNow.AddSeconds(-1));
    Frame();
    // 1 s of the 1800 s has passed, so 1799 s remain, which is 29:59.
    EXPECT_EQ(NextPhyTime(), "29:59");
    EXPECT_TRUE(Shown(profile->_timeCounter.Get()));
    EXPECT_EQ(profile->_timeCounter->text(), "29:59");
    // A clock set back ten minutes: the next point comes as the regeneration counts it.
    Stamp(kNow.AddSeconds(600));
    Frame();
    // The stamp is 600 s away from now, ahead instead of behind, so 1800 - 600 = 1200 s remain.
    EXPECT_EQ(NextPhyTime(), "20:00");
    EXPECT_EQ(profile->_timeCounter->text(), "20:00");
    // Due but not yet run: never below 00:00.
    Stamp(kNow.AddSeconds(-1850));
    // 1850 s are 50 s more than a period, and the negative rest is held at zero. No frame is
    // stepped before these reads, because the manager's check could then grant the point and end
    // the overdue state.
    EXPECT_EQ(NextPhyTime(), "00:00");
    EXPECT_EQ(PlayerProfileCtrl::CountdownText(PhyMgr::SecondsToNextPhy()), "00:00");

    SetEnergy(20);
    Frame();
    // At the cap there is nothing to wait for: the scripts get an empty text and the profile hides
    // its counter.
    EXPECT_EQ(NextPhyTime(), "");
    EXPECT_FALSE(Shown(profile->_timeCounter.Get()));
}

TEST_F(EnergyTest, TheBarShowsTheEnergyOfTwentyAndWarnsBelowThree) {
    PhyMgr::InstallStoreHook();
    Stamp(kNow.AddSeconds(-1));
    auto* bar = Make<Energy>(EconomyPaths::Energy);
    ASSERT_NE(bar, nullptr);
    struct Case {
        int energy;
        std::string text;
        float slider;
        bool warning;
        std::string next;  // "" when hidden
    };
    // The slider is energy / 20, so 5 gives 0.25. At 24 it stops at 1 while the text still shows
    // the true number. The warning is off at 3 and on at 2.
    for (const Case& c : {Case{5, "5/20", 0.25f, false, "29:59"}, Case{3, "3/20", 0.15f, false, "29:59"},
                          Case{2, "2/20", 0.1f, true, "29:59"}, Case{20, "20/20", 1.0f, false, ""},
                          Case{24, "24/20", 1.0f, false, ""}}) {
        SCOPED_TRACE(c.energy);
        SetEnergy(c.energy);
        // Switching the bar off and on makes it decide about the warning again; the 1.1 s after it
        // leave time for the text and the slider to refresh.
        bar->gameObject()->SetActive(false);
        bar->gameObject()->SetActive(true);
        Seconds(1.1);
        EXPECT_EQ(bar->currentEnergy->text(), c.text);
        EXPECT_FLOAT_EQ(bar->powerSlider->value(), c.slider);
        EXPECT_EQ(bar->warning->activeSelf(), c.warning);
        EXPECT_EQ(Shown(bar->nextTime.Get()) ? bar->nextTime->text() : "", c.next);
    }

    // The warning follows the energy only when the bar is enabled again.
    SetEnergy(1);
    Seconds(1.1);
    EXPECT_EQ(bar->currentEnergy->text(), "1/20");
    // The last case left the warning off. An energy of 1 would call for it, but the bar has stayed
    // enabled since.
    EXPECT_FALSE(bar->warning->activeSelf());
}

TEST_F(EnergyTest, TheCounterAndTheProfileFollowEveryChangeOfEnergy) {
    LocalData_Node::Instance().Init();
    shell.canvas->AddComponent<GameDataModel>();
    auto* counter = Make<PhyFrame>(EconomyPaths::PhyFrame);
    auto* profile = Make<PlayerProfileCtrl>(EconomyPaths::PlayerProfile);
    ASSERT_TRUE(counter && profile);
    EXPECT_EQ(counter->text_value->text(), "20");
    EXPECT_EQ(profile->_txtEnergy->text(), "20/20");
    EXPECT_EQ(profile->_txtLevel->text(), "Lv.1");

    for (int energy : {4, 3, 0, 20}) {
        SCOPED_TRACE(energy);
        SetEnergy(energy);
        // No frame is stepped after SetEnergy, so both views have to update within that call.
        EXPECT_EQ(counter->text_value->text(), std::to_string(energy));
        EXPECT_EQ(profile->_txtEnergy->text(), std::to_string(energy) + "/20");
        EXPECT_FLOAT_EQ(profile->_sliderEnergy->value(), energy / 20.0f);
        // The profile warns from 3 down, one point earlier than the bar in the test above.
        EXPECT_EQ(profile->_goWarningEnergy->activeSelf(), energy <= 3);
    }

    // A disabled counter no longer listens.
    counter->gameObject()->SetActive(false);
    SetEnergy(7);
    // The loop ended on 20, so that is the text the disabled counter keeps.
    EXPECT_EQ(counter->text_value->text(), "20");
}

TEST_F(EnergyTest, TheProfileFollowsThePlayerModelAndShowsWhatTheAdsGranted) {
    LocalData_Node::Instance().Init();
    auto* model = shell.canvas->AddComponent<GameDataModel>();
    auto* profile = Make<PlayerProfileCtrl>(EconomyPaths::PlayerProfile);
    ASSERT_NE(profile, nullptr);
    // The facade keeps a mediator for the whole run: it writes into a list of the whole run.
    static std::vector<std::string> levelUps;
    // Notes the body of each LEVELUP message as text. A local class can't capture locals, but it
    // can reach levelUps because that is static.
    struct LevelUpHeard : Velmora::Patterns::Mediator {
        LevelUpHeard() : Mediator(std::string("EconomyTestLevelUp")) {}
        std::vector<std::string> ListNotificationInterests() const override {
            return {GameMessages::LEVELUP};
        }
        void HandleNotification(const Velmora::Interfaces::INotification& n) override {
            levelUps.push_back(std::any_cast<std::string>(n.Body()));
        }
    };
    auto facade = Velmora::GameModule::GameManager::GetInstance();
    facade->RegisterMediator(std::make_shared<LevelUpHeard>());
    levelUps.clear();

    // Read while the model is still at level 1. Going 5 past this amount must give level 2 with 5
    // points carried over.
    const int64_t toLevelTwo = model->_playerModel->MaxExp();
    model->AddExp(toLevelTwo + 5, {}, {});
    EXPECT_EQ(profile->_txtLevel->text(), "Lv.2");
    EXPECT_EQ(profile->_txtExp->text(), engine::text::Format(LocalText("exp"), 5));
    EXPECT_EQ(levelUps, (std::vector<std::string>{"2"}));

    std::vector<std::pair<int, int>> popups;
    EconomyLinks::SetRewardPopup([&popups](int item, int amount) { popups.emplace_back(item, amount); });
    EventMgr::Tigger(GameEvent::AfterAdsAddHpy);
    EventMgr::Tigger(GameEvent::AfterAdsAddDiamonds);
    // The third event reaches a disabled profile and must add no popup, which leaves the two pairs
    // expected below.
    profile->gameObject()->SetActive(false);
    EventMgr::Tigger(GameEvent::AfterAdsAddHpy);
    EXPECT_EQ(popups,
              (std::vector<std::pair<int, int>>{{GameItemIds::Energy, 5}, {GameItemIds::Diamonds, 30}}));

    // The model lets go of a profile that is destroyed.
    DestroyImmediate(profile->gameObject());
    // No expectation follows: the step passes when the change of experience doesn't reach into the
    // destroyed profile.
    model->AddExp(1, {}, {});
}

}  // namespace
