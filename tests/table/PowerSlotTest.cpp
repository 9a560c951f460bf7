// The power slider driven through the event system: dragging pulls the cue back, releasing strikes
// and raises Power, and the slider rests until the shot ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/EventMgr.h"
#include "engine/input/InputInjector.h"
#include "engine/res/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "support/TableFixture.h"
#include "table/cue/CueCtl.h"
#include "table/cue/CueHooks.h"
#include "table/cue/PowerSlotCtl.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;

// Drives a loaded slider with injected pointer input and checks its effect on the cue, the cue
// ball and the events raised. The fixture aims a cue along +x, sets up a canvas and an event
// system, and records four events from the slider's second frame on. Tests think in slider values:
// At turns a value into a screen point, and Pull runs a frame after each of press, move and
// release, so that the three arrive one by one. The last test needs no scene and calls static
// functions directly.
class PowerSlotTest : public test::TableTest {
  protected:
    PowerSlotTest() {
        EXPECT_TRUE(BuildStage(MakeStage({{0, -8, 0}, {1, 6, 4}})));
        BuildCue();
        game->cueCtl->Show();
        game->cueCtl->SetPowDire({1, 0, 0}, false);

        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        auto source = engine::Resources::Load<engine::GameObject>(CueTemplatePaths::PowerSlot);
        slot = engine::Instantiate(source.get(), canvas->transform())->GetComponent<PowerSlotCtl>();
        Frame(kStep);

        // Subscribed after the slider's first frame, so nothing raised while it starts up gets
        // into the lists.
        for (GameEvent event : {GameEvent::DragPowSlot, GameEvent::DragPowSlotEnd, GameEvent::Power,
                                GameEvent::GuideInitStageOnePower}) {
            EventMgr::Add(event, {this, "slot"}, [this, event](const std::any& argument) {
                raised.push_back(event);
                // The pointer form of any_cast gives null for an argument that is not a float, so
                // such an event goes into raised alone.
                if (const auto* v = std::any_cast<float>(&argument)) dragged.push_back(*v);
            });
        }
    }

    // Where on the screen the slider reads this value (it runs 1000 high, bottom to top).
    Vector2 At(float value) const {
        // Corners 0 and 2 are diagonal opposites. Height runs linearly between them, so 20 lies a
        // fifth of the way up and -5 just below the bottom edge.
        auto corners = engine::ui::RectOf(slot->gameObject())->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2,
                corners[0].y + (corners[2].y - corners[0].y) * value / 100};
    }
    // Press at one value, drag to another, release.
    void Pull(float from, float to) {
        InputInjector::Press(At(from));
        Frame(kStep);
        InputInjector::Move(At(to));
        Frame(kStep);
        InputInjector::Release();
        Frame(kStep);
    }
    size_t Count(GameEvent event) const { return std::count(raised.begin(), raised.end(), event); }
    float CueSpeed() const { return game->MainBallCtl->rgd->velocity().magnitude(); }

    PowerSlotCtl* slot = nullptr;
    std::vector<GameEvent> raised;
    std::vector<float> dragged;
};

TEST_F(PowerSlotTest, DraggingPullsTheCueBackAndReleasingStrikesThenRaisesPower) {
    InputInjector::Press(At(20));
    Frame(kStep);
    InputInjector::Move(At(37.9f));
    Frame(kStep);
    const float value = slot->slider->value();
    EXPECT_NEAR(value, 37.9f, 0.05f);
    ASSERT_FALSE(dragged.empty());
    EXPECT_EQ(dragged.back(), value);
    // At 37.9 the cue stands at about 37.9 / 22 + 1 = 2.72; the formula leaves it at 1 for a value
    // of 0.
    EXPECT_NEAR(game->cueCtl->cueTransform->localPosition().z, value / 22 + 1, 1e-4f);
    EXPECT_EQ(slot->text_powValue->text(), engine::text::Format("{0}", value) + "<size=20>%</size>");
    EXPECT_EQ(CueSpeed(), 0);

    InputInjector::Release();
    Frame(kStep);
    // Stops here with fewer than two events, since the unsigned size() - 2 below would wrap
    // around.
    ASSERT_GE(raised.size(), 2u);
    EXPECT_EQ(raised[raised.size() - 2], GameEvent::DragPowSlotEnd);
    EXPECT_EQ(raised.back(), GameEvent::Power);
    const float force = CueCtl::StrikeForce({1, 0, 0}, CueCtl::PowerFraction(value), 30).x;
    EXPECT_NEAR(game->MainBallCtl->rgd->velocity().x, force, force * 0.01f);

    // From Power until PowerEnd the slider takes nothing.
    EXPECT_FALSE(slot->slider->interactable());
    raised.clear();
    Pull(30, 80);
    EXPECT_TRUE(raised.empty());
    // Still about 37.9, neither 30 nor 80: the refused pull leaves the old value standing until
    // PowerEnd clears it.
    EXPECT_EQ(slot->slider->value(), value);
    EventMgr::Tigger(GameEvent::PowerEnd);
    EXPECT_TRUE(slot->slider->interactable());
    EXPECT_EQ(slot->slider->value(), 0);
}

TEST_F(PowerSlotTest, AReleaseAtZeroOrOnTheAIsTurnStrikesNothing) {
    // The drag ends below the slider, where the value stops at 0. Letting go still ends the drag,
    // but without Power.
    Pull(30, -5);
    EXPECT_EQ(slot->slider->value(), 0);
    EXPECT_EQ(Count(GameEvent::DragPowSlotEnd), 1u);
    EXPECT_EQ(Count(GameEvent::Power), 0u);
    Frame(kStep);
    EXPECT_EQ(CueSpeed(), 0);

    game->Stage->Type = StageType::AI;
    EventMgr::Tigger(GameEvent::IsTurnAIHit);
    Pull(20, 60);
    // The counts run over both pulls: one end from the pull to zero, one from this pull, which
    // reached 60 without raising Power.
    EXPECT_EQ(Count(GameEvent::DragPowSlotEnd), 2u);
    EXPECT_EQ(Count(GameEvent::Power), 0u);
    Frame(kStep);
    EXPECT_EQ(CueSpeed(), 0);
}

TEST_F(PowerSlotTest, BeforeTheControlTutorialTheFirstNodeWantsHalfPower) {
    CueHooks::InstallIsControlGuidePassed([] { return false; });
    game->_nodeID = "1";
    // Just under half is refused: the slider goes back to 0 but is not locked, so the next pull
    // can go through.
    Pull(20, 49.5f);
    EXPECT_EQ(slot->slider->value(), 0);
    EXPECT_EQ(Count(GameEvent::Power), 0u);
    Pull(20, 60);
    EXPECT_EQ(Count(GameEvent::GuideInitStageOnePower), 1u);
    EXPECT_EQ(raised.back(), GameEvent::Power);
}

TEST(PowerSlotLooks, TheTextAndTheFillFollowTheValue) {
    EXPECT_EQ(PowerSlotCtl::ValueText(37), "37<size=20>%</size>");
    // The three hues fit 0.3 * (1 - value / 100), from green at 0 through 0.15 at 50 to red at
    // 100.
    EXPECT_EQ(PowerSlotCtl::FillColor(50), engine::Color::HSVToRGB(0.15f, 0.85f, 0.85f));
    EXPECT_EQ(PowerSlotCtl::FillColor(0), engine::Color::HSVToRGB(0.3f, 0.85f, 0.85f));
    EXPECT_EQ(PowerSlotCtl::FillColor(100), engine::Color::HSVToRGB(0, 0.85f, 0.85f));
}

}  // namespace
