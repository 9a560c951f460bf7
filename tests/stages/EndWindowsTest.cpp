// The two small windows of a stage's end: the regret-ball offer of a three-star stage (accepting the
// result finishes the stage as won and shows the three-star report; without a regret ball the window
// that sells them shows) and the notice after a boss stage that pays nothing.
#include <gtest/gtest.h>

#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/text/Format.h"
#include "hud/report/NoAwardWindow.h"
#include "hud/report/ReportTemplates.h"
#include "script/Knapsack.h"
#include "stages/report/NormalStarReportWindow.h"
#include "stages/report/RegretBallWindow.h"
#include "support/ScriptedMatch.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace {

class EndWindowsTest : public test::ScriptedMatch {
  protected:
    template <typename T>
    T* Make(std::string_view path) {
        auto prefab = engine::Resources::Load<engine::GameObject>(std::string(path));
        if (!prefab) return nullptr;
        engine::GameObject* go =
            engine::Instantiate(prefab.get(), WindowMgr::Instance()->windowContainer.Get());
        Frames(1);
        return go->GetComponent<T>();
    }
};

TEST_F(EndWindowsTest, AcceptingTheResultFinishesTheThreeStarStageAsWon) {
    PutStages(StageType::NormalThreeStar,
              {MakeStage(7, StageType::NormalThreeStar, {{0, -8, 0}, {1, 4, 2}})});
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 7, "7"));
    auto* window = Make<RegretBallWindow>(ReportPaths::RegretBallWindow);
    ASSERT_NE(window, nullptr);
    window->Open(false);
    RunSeconds(0.5);
    EXPECT_EQ(window->tips_text->text(), LocalText("use regret ball"));
    const int balls = UserDataMgr::PlayerData()->RegretBall();
    ASSERT_GT(balls, 0);
    EXPECT_EQ(window->text_count->text(), engine::text::Format(LocalText("have regret ball"), balls));

    // With a regret ball the match panel's regret button is pressed and the offer closes.
    engine::Ref<RegretBallWindow> used = window;
    window->OnBtn_Use();
    RunSeconds(0.5);
    EXPECT_FALSE(used);

    // Without one, the window that sells them.
    Knapsack::Instance().RemovePropsInBag(GameItemIds::RegretBall, balls);
    ASSERT_EQ(UserDataMgr::PlayerData()->RegretBall(), 0);
    window = Make<RegretBallWindow>(ReportPaths::RegretBallWindow);
    ASSERT_NE(window, nullptr);
    window->Open(false);
    RunSeconds(0.5);
    window->OnBtn_Use();
    RunSeconds(0.5);
    ASSERT_TRUE(window->adsAddRegretBallWindow);
    EXPECT_TRUE(window->adsAddRegretBallWindow->gameObject()->activeSelf());

    const int wins = Count(GameEvent::StageWin);
    engine::Ref<RegretBallWindow> kept = window;
    window->OnBtn_Close();
    RunSeconds(0.5);
    EXPECT_FALSE(kept) << "closed and destroyed";
    ASSERT_TRUE(Game().GameResult);
    EXPECT_TRUE(Game().GameResult->Complete);
    EXPECT_EQ(Count(GameEvent::StageWin), wins + 1);
    EXPECT_TRUE(UIMgr::Instance()->normalStarReportWindow->gameObject()->activeSelf());
}

TEST_F(EndWindowsTest, TheBossNoticeMarksTheFirstBossThreeStarAndClosesOnEitherButton) {
    for (bool confirm : {true, false}) {
        UserDataMgr::PlayerData()->FirstBossGetThreeStar = false;
        auto* window = Make<NoAwardWindow>(ReportPaths::NoAwardWindow);
        ASSERT_NE(window, nullptr);
        Frames(1);
        EXPECT_EQ(window->msg_text->text(), LocalText("boss pass text"));
        EXPECT_TRUE(UserDataMgr::PlayerData()->FirstBossGetThreeStar);
        engine::Ref<NoAwardWindow> kept = window;
        Tap((confirm ? window->BtnConfirm : window->BtnClose)->gameObject());
        EXPECT_FALSE(kept);
    }
}

}  // namespace
