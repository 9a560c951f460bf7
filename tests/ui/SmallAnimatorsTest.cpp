// The small animators and lifetime components that content puts on UI elements and effects.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "ui/ShellFixture.h"
#include "ui/anim/Followers.h"
#include "ui/anim/Lifetime.h"
#include "ui/anim/UIAm.h"

namespace {

using namespace shelltest;

// Elements hang directly under the shell's canvas with a known size and position, so the expected
// coordinates in the tests can be worked out from the arguments alone.
class SmallAnimatorsTest : public ShellTest {
  protected:
    // The time scale is global and one test ends with it at 0, so it goes back to 1 here;
    // otherwise later tests in the same process would run with time standing still.
    ~SmallAnimatorsTest() override { Time::SetTimeScale(1); }

    GameObject* Element(const std::string& name, Vector2 size = {100, 100}, Vector2 at = {}) {
        return engine::ui::CreateUIObject(name, shell.canvas->transform(), size, at);
    }
    float Y(GameObject* go) const { return RectOf(go)->anchoredPosition().y; }
};

TEST_F(SmallAnimatorsTest, DisablingOneBobStopsThemAllAndEnablingRestartsOnlyItsOwn) {
    GameObject* a = Element("A", {100, 100}, {0, 0});
    GameObject* b = Element("B", {100, 100}, {200, 50});
    a->AddComponent<UIAm_Jump>();
    b->AddComponent<UIAm_Jump>();
    Seconds(0.25);
    EXPECT_GT(Y(a), 5);
    EXPECT_GT(Y(b), 55);

    a->SetActive(false);
    // Read before time moves on, so any step that b still took would show up as a difference
    // below.
    const float stoppedAt = Y(b);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Y(b), stoppedAt) << "the other bob stopped where it was";

    a->SetActive(true);
    // No frame has run since the activation, so it is enabling that resets the height, not the
    // first step of the new bob.
    EXPECT_FLOAT_EQ(Y(a), 0) << "it starts again from where it woke";
    Seconds(0.25);
    EXPECT_GT(Y(a), 5);
    EXPECT_FLOAT_EQ(Y(b), stoppedAt);
}

TEST_F(SmallAnimatorsTest, AFadeDisabledMidwayLeavesTheElementOpaque) {
    GameObject* go = Element("Fade");
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    go->AddComponent<UIAm_Fade>();
    Seconds(0.25);
    // The fade has to be well under way here, or the alpha of 1 after disabling would prove
    // nothing.
    EXPECT_LT(group->alpha(), 0.9f);
    go->SetActive(false);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(group->alpha(), 1) << "the tween is gone";
}

TEST_F(SmallAnimatorsTest, ACloudReentersOnTheOtherSide) {
    Screen::SetResolution(1080, 1920);
    GameObject* go = Element("Cloud", {200, 100}, {630, 10});
    auto* cloud = go->AddComponent<UIAm_Cloud>();
    cloud->speed_x = 900;
    // 640 equals half the 1080 wide screen plus half the 200 wide element, 540 + 100, the point
    // where a centred element has just left the screen.
    EXPECT_FLOAT_EQ(cloud->max_x, 640);
    EXPECT_FLOAT_EQ(cloud->min_x, -640);
    // The cloud starts 10 short of its limit, so a single frame at this speed crosses it. It lands
    // on exactly -640, without carrying the overshoot over.
    Frame();
    EXPECT_FLOAT_EQ(RectOf(go)->anchoredPosition().x, -640);
    EXPECT_FLOAT_EQ(Y(go), 10);
    // It now stands on the left limit, so reversing the speed takes it past that limit in one
    // frame and back to the right one.
    cloud->speed_x = -900;
    Frame();
    EXPECT_FLOAT_EQ(RectOf(go)->anchoredPosition().x, 640);
}

TEST_F(SmallAnimatorsTest, TheSlowMotionElementShowsAsTimeSlowsDown) {
    GameObject* go = Element("Slow");
    auto* alpha = go->AddComponent<ImageAlphaCtl>();
    alpha->cg = go->AddComponent<engine::ui::CanvasGroup>();
    alpha->a = 1;
    // The expected alpha is 1 - scale, so 0.2 gives 0.8. The last round also shows that the
    // component still updates when scaled time stands still.
    for (float scale : {1.0f, 0.2f, 0.0f}) {
        Time::SetTimeScale(scale);
        Frame();
        EXPECT_NEAR(alpha->cg->alpha(), 1 - scale, 1e-5) << scale;
    }
}

TEST_F(SmallAnimatorsTest, SetActiveSwitchesAtStartOrAfterItsDelay) {
    GameObject* now = Element("Now");
    auto* at = now->AddComponent<SetActive>();
    // The field holds the state to switch to, not the present one; delayTime keeps its default
    // here, so the switch comes with the first frame.
    at->active = false;
    GameObject* later = Element("Later");
    auto* delayed = later->AddComponent<SetActive>();
    delayed->active = false;
    delayed->delayTime = 2;
    Frame();
    EXPECT_FALSE(now->activeSelf());
    EXPECT_TRUE(later->activeSelf());
    // One frame plus 1.9 s is just short of the 2 s delay, and the next 0.2 s passes it.
    Seconds(1.9);
    EXPECT_TRUE(later->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(later->activeSelf());
}

TEST_F(SmallAnimatorsTest, ANoticeIgnoresTapsInItsFirstSecond) {
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<GameObject> go(Element("Notice"));
    go->AddComponent<ManuallyDestory>();
    auto tap = [&] {
        InputInjector::Press({10, 10});
        Frame();
        InputInjector::Release();
        // These frames let the notice react to the tap and the destruction take effect before the
        // caller looks at the Ref.
        Frames(2);
    };
    Seconds(0.5);
    tap();
    EXPECT_TRUE(go) << "a tap at 0.5 s is ignored";
    // 0.5 s and 0.6 s together pass the first second, so from here a tap counts.
    Seconds(0.6);
    EXPECT_TRUE(go) << "no tap, no end";
    tap();
    EXPECT_FALSE(go);
}

TEST_F(SmallAnimatorsTest, DestroyingItselfWaitsForItsDelayOrACall) {
    engine::Ref<GameObject> parent(Element("Parent"));
    engine::Ref<GameObject> stays(Element("Stays"));
    auto* self = stays->AddComponent<DestorySelf>();
    GameObject* child = engine::ui::CreateUIObject("Child", parent->transform());
    auto* byParent = child->AddComponent<DestorySelf>();
    Seconds(1);
    EXPECT_TRUE(stays) << "delay 0 never ends by itself";

    GameObject* last = nullptr;
    self->beforeDestroy = [&](GameObject* go) { last = go; };
    self->delay = 0.5f;
    self->DestoryMySelfDelay();
    // The address is taken while the object lives, because the Ref no longer gives it afterwards.
    // It is compared with the callback's argument and never dereferenced.
    GameObject* const before = stays.Get();
    Seconds(0.4);
    EXPECT_TRUE(stays);
    Seconds(0.2);
    EXPECT_FALSE(stays);
    EXPECT_EQ(last, before);

    // Called on the child, it removes the parent, which the test watches through its own Ref.
    byParent->DestroyMyParent();
    Frame();
    EXPECT_FALSE(parent);
}

}  // namespace
