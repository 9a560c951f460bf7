// The match effects displayer: what each event of a stage shows, the glow hint at a turn without a
// direct shot, the gold combo and pocket bursts, and its listening from stage to stage.
#include <gtest/gtest.h>

#include <string>

#include "HudMatch.h"
#include "core/EventMgr.h"
#include "data/PlayerDataTypes.h"
#include "data/UserDataMgr.h"
#include "engine/core/Scene.h"
#include "engine/ui/graphics/Text.h"
#include "hud/effects/MissManager.h"
#include "match/MatchHooks.h"
#include "table/BagCtl.h"
#include "table/TableCtl.h"

namespace {

using hudtest::HudMatch;

// The tests raise match events by hand and count what the displayer creates: tips and numbers
// under its container, pocket bursts among the scene's root objects. The displayer remembers the
// last combo, so a Combo event has to come before the pot that it should influence. Effects remove
// themselves after a while, which is why counts are taken right after an event and again after
// RunSeconds. Play and Leave open and close the displayer between stages.
class EffectsTest : public HudMatch {
  protected:
    // Effects made under the effects' container, by template name.
    int Shown(const std::string& name) const {
        // A missing container counts as no effects. The name is compared with the "(Clone)" ending
        // that instantiated copies carry.
        int n = 0;
        if (auto* root = Effects().tipsRoot.Get())
            for (engine::Transform* child : root->children())
                n += child->gameObject()->name() == name + "(Clone)";
        return n;
    }
    // Pocket bursts in the world.
    static int Bursts() {
        // Bursts are looked for among the root objects because they are not placed under the
        // effects' container, so Shown would miss them.
        int n = 0;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            n += root->name() == "IntoBagNormal(Clone)";
        return n;
    }
    // Only raises the event, with the pocket fixed to Top. The ball itself is not moved here, and
    // the index counts target balls from 0.
    void Pot(int ballIndex) {
        WholeDefine::BallIntoBagParameter pot;
        pot.ballCtl = Game().GetTableAllTargetBall()[static_cast<size_t>(ballIndex)];
        pot.bagCtl = Game().TableCtl->GetBag(BagType::Top);
        EventMgr::Tigger(GameEvent::TargetBallIntoBag, pot);
    }
};

TEST_F(EffectsTest, ComboNumbersShowAboveOneWithARisingSound) {
    ASSERT_TRUE(Play());
    EventMgr::Tigger(GameEvent::Combo, 1);
    EXPECT_EQ(Shown("ComboNum"), 0);

    const double potted = Clock();
    EventMgr::Tigger(GameEvent::Combo, 9);
    ASSERT_EQ(Shown("ComboNum"), 1);
    // The last child is the newest effect, so the number is found even if other tips are still
    // under the container.
    engine::Transform* number = Effects().tipsRoot->GetChild(Effects().tipsRoot->childCount() - 1);
    EXPECT_EQ(number->Find("Combo/Num/number")->gameObject()->GetComponent<engine::ui::Text>()->text(), "9");
    EXPECT_EQ(number->Find("Combo/Num/Outline")->gameObject()->GetComponent<engine::ui::Text>()->text(), "9");
    EXPECT_EQ(number->gameObject()->GetComponent<engine::Animator>()->GetInteger("combo"), 9);
    RunSeconds(0.5);
    // Combo 9 plays combo_6 and combo 2 below plays combo_1, so the sound's number is not the
    // combo itself.
    ASSERT_EQ(Plays("combo_6").size(), 1u);
    EXPECT_NEAR(Plays("combo_6")[0] - potted, SpecialEffectsDisplayer::kComboSoundDelay, 0.02);

    EventMgr::Tigger(GameEvent::Combo, 2);
    RunSeconds(0.5);
    EXPECT_EQ(Plays("combo_1").size(), 1u);
    RunSeconds(3);
    EXPECT_EQ(Shown("ComboNum"), 0) << "each number is gone once it has flown to the frame";
    EXPECT_EQ(Shown("fly"), 0);
}

TEST_F(EffectsTest, BannersFollowTheStageAndItsShots) {
    ASSERT_TRUE(StartStage(StageType::Normal, 9101));
    // Read right after the start, because the banner is gone once kSettled seconds have passed.
    ASSERT_EQ(Shown("StageNum"), 1);
    auto* banner = Effects().tipsRoot->GetChild(0)->gameObject()->GetComponentInChildren<engine::ui::Text>();
    EXPECT_EQ(banner->text(), "Stage - 30");
    RunSeconds(kSettled);
    EXPECT_EQ(Shown("StageNum"), 0) << "the banner goes by itself";

    EventMgr::Tigger(GameEvent::BarbBall);
    EventMgr::Tigger(GameEvent::ManyBall);
    EXPECT_EQ(Shown("daogoujinqiu"), 1);
    EXPECT_EQ(Shown("yiganduoqiu"), 1);
    // The plain win is raised first: both wins are counted by the same name, so the 0 must be read
    // before the all-combo win adds its effect.
    EventMgr::Tigger(GameEvent::StageWin, false);
    EXPECT_EQ(Shown("Level5"), 0);
    EventMgr::Tigger(GameEvent::StageWin, true);
    EXPECT_EQ(Shown("Level5"), 1) << "the all-combo win";

    // Two openings are announced in a row, and the one for the free ball must still show. The
    // checks at 1.4 s and 1.6 s enclose its delay.
    EventMgr::Tigger(GameEvent::PO_AddOpenUI, UIType::Telescope);
    EventMgr::Tigger(GameEvent::PO_AddOpenUI, UIType::FreeBallItem);
    RunSeconds(1.4);
    EXPECT_EQ(Shown("FreeBallOpen"), 0);
    RunSeconds(0.2);
    EXPECT_EQ(Shown("FreeBallOpen"), 1) << "1.5 s after the free ball opens";

    // In a duel: no stage banner, but the trick shots still show.
    Leave();
    ASSERT_TRUE(StartStage(StageType::AI, 1));
    EXPECT_EQ(Shown("StageNum"), 0);
    EventMgr::Tigger(GameEvent::RelayBall);
    EXPECT_EQ(Shown("jielijinqiu"), 1);
}

TEST_F(EffectsTest, AButtonGlowsAtATurnWithoutADirectShotUntilTheStrike) {
    ASSERT_TRUE(Play(StageType::Normal, 9103));
    SpecialEffectsDisplayer& effects = Effects();
    ASSERT_FALSE(Game().CheckHitBall());
    EventMgr::Tigger(GameEvent::Start, false);
    EXPECT_EQ(effects.pos, SpecialEffectsDisplayer::kRegretGlow) << "no free ball in stock";
    ASSERT_TRUE(effects.effectGo);
    EXPECT_EQ(effects.effectGo->transform()->parent(), Panel().btn_regretBall->transform());
    // Raised a second time without a strike in between, to show that a glow already present is not
    // doubled.
    EventMgr::Tigger(GameEvent::Start, false);
    int glows = 0;
    for (engine::Transform* child : Panel().btn_regretBall->transform()->children())
        glows += child->gameObject()->name() == "LightAm(Clone)";
    EXPECT_EQ(glows, 1) << "one glow at most";
    EventMgr::Tigger(GameEvent::Power);
    EXPECT_FALSE(effects.effectGo);
    EXPECT_EQ(effects.pos, SpecialEffectsDisplayer::kNoGlow);

    // With a free ball in stock the hint moves from the regret button to the free ball button,
    // although the table still has no direct shot.
    UserDataMgr::AddFreeBall(1);
    EventMgr::Tigger(GameEvent::Start, false);
    EXPECT_EQ(effects.pos, SpecialEffectsDisplayer::kFreeBallGlow);
    ASSERT_TRUE(effects.effectGo);
    EXPECT_EQ(effects.effectGo->transform()->parent(), Panel().btn_freeBall->transform());
    // Invoke calls the button's listeners directly, without any pointer input.
    Panel().btn_regretBall->onClick.Invoke();
    EXPECT_TRUE(effects.effectGo) << "a press of the other button leaves it";
    Panel().btn_freeBall->onClick.Invoke();
    EXPECT_FALSE(effects.effectGo);

    Leave();
    ASSERT_TRUE(Play());
    EventMgr::Tigger(GameEvent::Start, false);
    EXPECT_FALSE(effects.effectGo) << "a direct shot needs no hint";
}

TEST_F(EffectsTest, PotsAfterTwoInARowRunTheGoldComboButADiamondBallShowsNothing) {
    ASSERT_TRUE(Play());
    auto gold =
        engine::GameObject::Find(SpecialEffectsDisplayer::kGoldComboEffect)->GetComponent<engine::Animator>();
    // The combo is announced before each pot. At 2 the pot gives a burst but leaves the gold combo
    // off; at 3 it gives a burst and switches it on.
    EventMgr::Tigger(GameEvent::Combo, 2);
    Pot(0);
    EXPECT_FALSE(gold->GetBool("combo"));
    EXPECT_EQ(Bursts(), 1);

    EventMgr::Tigger(GameEvent::Combo, 3);
    Pot(1);
    EXPECT_TRUE(gold->GetBool("combo"));
    EXPECT_TRUE(Effects().goldMode);
    EXPECT_EQ(Bursts(), 2);

    // The buff balls say which ball carries a diamond.
    engine::Ref<BallCtlBase> diamond(Game().GetTableAllTargetBall()[2]);
    // The hook compares addresses, so just the third target ball counts as a diamond ball and the
    // two pots above are unaffected.
    MatchHooks::Instance().BuffBalls.IsDiamondBall = [diamond](BallCtlBase& ball) {
        return &ball == diamond.Get();
    };
    EventMgr::Tigger(GameEvent::Combo, 4);
    RunSeconds(0.05);
    // The earlier pot may have left the trigger set. Clearing it makes sure that the true read
    // below comes from this pot.
    gold->ResetTrigger("inBag");
    Pot(2);
    EXPECT_TRUE(gold->GetTrigger("inBag")) << "the gold combo hears the drop";
    EXPECT_EQ(Bursts(), 2) << "no burst for a diamond ball";

    // A miss has to undo all three parts of the state: the animator's flag, goldMode and the
    // remembered combo. Otherwise the next pot would still count as part of the row.
    EventMgr::Tigger(GameEvent::HitBallAnError);
    EXPECT_FALSE(gold->GetBool("combo"));
    EXPECT_FALSE(Effects().goldMode);
    EXPECT_EQ(Effects().combo, 0);
    RunSeconds(1.5);
    EXPECT_EQ(Bursts(), 0) << "the bursts go by themselves";

    // In a duel the pots show nothing.
    Leave();
    ASSERT_TRUE(Play(StageType::AI, 1));
    EventMgr::Tigger(GameEvent::Combo, 3);
    Pot(0);
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(EffectsTest, StageAfterStageTheDisplayerListensOnceAndOnlyWhileOpen) {
    ASSERT_TRUE(Play());
    // The counts after the first start are the measure. A displayer that subscribed again at a
    // restart without leaving first would raise them, and each event would then show its effect
    // twice.
    const size_t combo = EventMgr::HandlerCount(GameEvent::Combo);
    const size_t clear = EventMgr::HandlerCount(GameEvent::ClearStage);
    for (int i = 0; i < 3; ++i) {
        Game().ResetStage(false);
        ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 1));
        EXPECT_TRUE(Effects().IsOpen());
        EXPECT_EQ(EventMgr::HandlerCount(GameEvent::Combo), combo);
        EXPECT_EQ(EventMgr::HandlerCount(GameEvent::ClearStage), clear);
    }
    Leave();
    EXPECT_FALSE(Effects().IsOpen());
    // Raised while closed: a handler still attached would create a number here.
    EventMgr::Tigger(GameEvent::Combo, 5);
    EXPECT_EQ(Shown("ComboNum"), 0);
    // Its effects are cleared at every clear, closed or not.
    Effects().pos = SpecialEffectsDisplayer::kRegretGlow;
    EventMgr::Tigger(GameEvent::ClearStage);
    EXPECT_EQ(Effects().pos, SpecialEffectsDisplayer::kNoGlow);
}

TEST_F(EffectsTest, TheMissFeedbackSwingsTheCueAwayAndBackWithItsChalk) {
    ASSERT_TRUE(Play());
    auto* miss = Game().GetComponent<MissManager>();
    ASSERT_NE(miss, nullptr);
    engine::Transform* cue = Game().cueCtl->transform();
    // Kept before the swing starts, as the value the cue must return to at the end.
    const engine::Vector3 scale = cue->localScale();
    miss->PlayMiss();
    ASSERT_TRUE(miss->chalk);
    // The checks follow one timeline from PlayMiss: at 0.55 s cue and chalk are at the far point,
    // at 1.65 s the chalk is gone, and at 2.15 s the cue is back.
    RunSeconds(0.55);
    EXPECT_NEAR((cue->position() - engine::Vector3(0, 6.5f, 0)).magnitude(), 0, 0.05f) << "swung away";
    EXPECT_NEAR(cue->localScale().x, 1.5f, 0.01f);
    EXPECT_NEAR((miss->chalk->transform()->position() - engine::Vector3(0, 6.5f, 0)).magnitude(), 0, 0.05f);
    RunSeconds(1.1);
    EXPECT_FALSE(miss->chalk) << "the chalk goes after 1.5 s";
    RunSeconds(0.5);
    EXPECT_NEAR((cue->position() - Game().MainBallCtl->transform()->position()).magnitude(), 0, 0.05f)
        << "back at the cue ball";
    EXPECT_NEAR(cue->localScale().x, scale.x, 0.01f);

    // A regret the player asked for shows the old-film look for a second.
    miss->OnRegretBall(WholeDefine::RegretBallParameter{0, false});
    EXPECT_TRUE(miss->oldFilmEffect->enabled());
    RunSeconds(1.05);
    EXPECT_FALSE(miss->oldFilmEffect->enabled());
    miss->OnRegretBall(WholeDefine::RegretBallParameter{0, true});
    EXPECT_FALSE(miss->oldFilmEffect->enabled());
}

}  // namespace
