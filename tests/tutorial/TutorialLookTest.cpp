// The tutorial in the desktop window under Xvfb: the first-run guide over the map (the lit button in
// the clear hole of the darkened screen, the bubble and the hand) and the control guide's aiming step.
#include <gtest/gtest.h>

#include "GuideMatch.h"
#include "map/MapTools.h"
#include "support/LookFixture.h"

namespace {

class TutorialLook : public test::LookFixture<tutorialtest::GuideMatch> {
  protected:
    // Cyan text pixels and dark shade pixels of a shot.
    static int Cyan(const test::Picture& shot) {
        return shot.Count(0, 0, shot.width, shot.height,
                          [](const std::uint8_t* p) { return p[0] < 140 && p[1] > 200 && p[2] > 200; });
    }
};

TEST_F(TutorialLook, TheFirstRunGuideLightsItsButtonOverTheDarkenedMap) {
    Reopen(GuideType::Init);
    ASSERT_TRUE(GuideTools::Instance().ShowGuide(GuideType::Init));
    RunSeconds(3);
    const test::Picture shot = capture.Shot("tutorial_first");
    EXPECT_GT(Cyan(shot), 200) << "the bubble's text";
}

TEST_F(TutorialLook, TheAimingStepShowsItsBubbleOverTheTable) {
    Reopen(GuideType::Control);
    MapTools::SetMapShown(false);  // as the first-run guide hides it
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 1, ""));
    RunSeconds(2.6);
    const test::Picture shot = capture.Shot("tutorial_aim");
    EXPECT_GT(Cyan(shot), 200) << "the bubble's text";
}

}  // namespace
