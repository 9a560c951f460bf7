// The tutorial in the composed game on a save that has seen no guide.
#include <gtest/gtest.h>

#include <filesystem>

#include "ComposedGame.h"
#include "engine/core/GameObject.h"
#include "tutorial/GuideSteps.h"
#include "tutorial/GuideTools.h"
#include "tutorial/Guides.h"
#include "ui/UIMgr.h"

namespace {

class TutorialComposedGame : public apptest::ComposedGame {
  protected:
    // The base fixture is complete before this body runs, so its folder already exists and the
    // later Boot() finds no guide progress. Removing a file that is absent is no error.
    TutorialComposedGame() { std::filesystem::remove(folder.File("Datas/UserGuideDataPath.json")); }
};

TEST_F(TutorialComposedGame, AFreshSaveShowsTheFirstRunGuideOverTheMapOnce) {
    ASSERT_TRUE(Boot());
    auto saved = GuideTools::GetUserGuideData();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->userGuideDataItems.size(), 9u);
    ASSERT_NE(UIMgr::Instance(), nullptr);
    engine::Transform* container = UIMgr::Instance()->guideContainer.Get();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->childCount(), 1);
    auto* guide = container->GetChild(0)->GetComponent<Guide_IntoStage1>();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->guideStepList.size(), 3u);
    EXPECT_TRUE(guide->guideStepList[0]->gameObject()->activeSelf());
    EXPECT_TRUE(GuideTools::Instance().IsGuide());

    // The guide's end saves the kind: the next run shows none.
    EventMgr::Tigger(GameEvent::FinishGuide, GuideType::Init);
    // The container is counted only after two frames, which give the ended guide time to leave it.
    Frames(2);
    EXPECT_EQ(container->childCount(), 0);
    // The fixture is not built again, so nothing deletes the guide file a second time. The
    // container is fetched anew because the old pointer belongs to the first run.
    Restart();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(UIMgr::Instance()->guideContainer->childCount(), 0);
}

}  // namespace
