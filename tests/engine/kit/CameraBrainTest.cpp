// The camera brain's choice of virtual camera and its blends, on the engine's game time.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kit/CameraBrain.h"
#include "engine/kit/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "support/EngineFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::kit::CameraBrain;
using engine::kit::VirtualCamera;

// Rotations turn about the up axis only, so a slerp between two of them turns the yaw linearly.
struct Pose {
    Vector3 position;
    float yaw;
    float fieldOfView;
};

// Linear yaw agrees with a slerp along the shorter arc as long as the two yaws are less than 180
// degrees apart. The widest blend expected here runs from 45 to -90, which is 135.
Pose Between(const Pose& a, const Pose& b, float t) {
    return {Vector3::LerpUnclamped(a.position, b.position, t), a.yaw + (b.yaw - a.yaw) * t,
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

// The camera's own pose shares no value with the virtual cameras' poses, so a check can tell
// whether the brain moved it.
const Pose kStart{{5, 5, 5}, 180, 30};
const Pose kA{{0, 0, 0}, 0, 40};
const Pose kB{{10, 0, 0}, 90, 60};
const Pose kC{{0, 10, 0}, -90, 80};

// Frame is made public because the case functions call it through a CameraBrainTest reference from
// a class derived from it, where a protected member would not be accessible.
class CameraBrainTest : public test::EngineTest {
  public:
    using test::EngineTest::Frame;
    VirtualCamera* Virtual(const Pose& pose, int priority = 10) {
        engine::GameObject* go = engine::GameObject::Create("vcam");
        go->transform()->SetPositionAndRotation(pose.position, Quaternion::Euler(0, pose.yaw, 0));
        auto* camera = go->AddComponent<VirtualCamera>();
        camera->fieldOfView = pose.fieldOfView;
        camera->priority = priority;
        return camera;
    }
    CameraBrain* Brain(bool ignoreTimeScale = false) {
        engine::GameObject* go = engine::GameObject::Create("camera");
        go->transform()->SetPositionAndRotation(kStart.position, Quaternion::Euler(0, kStart.yaw, 0));
        go->AddComponent<engine::Camera>()->fieldOfView = kStart.fieldOfView;
        // ExpectAt reads this pointer, so Brain() has to run before it, and again after the
        // runtime is replaced.
        camera = go->GetComponent<engine::Camera>();
        auto* brain = go->AddComponent<CameraBrain>();
        brain->ignoreTimeScale = ignoreTimeScale;
        return brain;
    }
    // A virtual camera enabled now, which the brain sees in the next frame's late update: the blend
    // starts there.
    VirtualCamera* Switch(const Pose& pose, int priority = 10) {
        VirtualCamera* camera = Virtual(pose, priority);
        Frame();
        return camera;
    }
    // Counts 60 frames to a second. Adding 0.5 rounds to the nearest whole frame, so a product
    // just below a whole number does not lose one.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    void ExpectAt(const Pose& pose, const char* what) const {
        const engine::Transform* t = camera->transform();
        // Positions and angles are compared within tolerances because a blend adds up many small
        // float steps; the angle between rotations also avoids comparing yaws that differ by a
        // full turn.
        EXPECT_LT(Vector3::Distance(t->position(), pose.position), 1e-3f) << what;
        EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, pose.yaw, 0)), 0.1f) << what;
        EXPECT_NEAR(camera->fieldOfView, pose.fieldOfView, 1e-3f) << what;
    }

    engine::Camera* camera = nullptr;
};

TEST_F(CameraBrainTest, TheLiveVirtualCameraIsFollowedAndChangesBlendEased) {
    // A quarter of the two seconds' blend, eased in and out, is less than a quarter of the way.
    const float quarter = engine::Easing::Evaluate(engine::Ease::InOutSine, 0.5f, 2);
    // InOutSine gives about 0.146 at 0.5 of 2 seconds. The bound keeps the case below meaningful,
    // as a linear blend would be at 0.25; at half time both give 0.5.
    ASSERT_LT(quarter, 0.2f);
    struct Case {
        const char* what;
        std::function<void(CameraBrainTest&)> play;
        Pose expected;
    };
    const Case cases[] = {
        {"no virtual camera: left alone",
         [](CameraBrainTest& t) {
             t.Brain();
             t.Seconds(1);
         },
         kStart},
        {"the first one seen is cut to",
         [](CameraBrainTest& t) {
             t.Brain();
             t.Seconds(0.5);
             t.Switch(kA);
         },
         kA},
        {"one enabled later with the same priority: halfway at half time",
         [](CameraBrainTest& t) {
             t.Virtual(kA);
             // The first virtual camera has to exist before the brain is added: no frame runs
             // between this call and Switch, yet the expected pose is a blend from kA and not a
             // cut to kB.
             t.Brain();
             t.Switch(kB);
             t.Seconds(1);
         },
         Between(kA, kB, 0.5f)},
        {"the ease at a quarter of the time",
         [](CameraBrainTest& t) {
             t.Virtual(kA);
             t.Brain();
             t.Switch(kB);
             t.Seconds(0.5);
         },
         Between(kA, kB, quarter)},
        {"the blend ends on the new one",
         [](CameraBrainTest& t) {
             t.Virtual(kA);
             t.Brain();
             t.Switch(kB);
             t.Seconds(2.5);
         },
         kB},
        {"a lower priority enabled later does not take over",
         [](CameraBrainTest& t) {
             t.Virtual(kA, 20);
             t.Brain();
             t.Virtual(kB, 10);
             t.Seconds(1);
         },
         kA},
        {"the higher one disabled: the lower one is live",
         [](CameraBrainTest& t) {
             VirtualCamera* a = t.Virtual(kA, 20);
             t.Brain();
             t.Switch(kB, 10);
             a->SetEnabled(false);
             // The blend starts in this frame, as it does in the one inside Switch, so the second
             // that follows ends halfway.
             t.Frame();
             t.Seconds(1);
         },
         Between(kA, kB, 0.5f)},
        {"interrupted halfway: on from the blended pose",
         [](CameraBrainTest& t) {
             t.Virtual(kA);
             t.Brain();
             t.Switch(kB);
             t.Seconds(1);
             // The second blend starts from the pose reached so far: position (5,0,0), yaw 45,
             // field of view 50. Halfway to kC that gives (2.5,5,0), -22.5 and 65.
             t.Switch(kC, 30);
             t.Seconds(1);
         },
         Between(Between(kA, kB, 0.5f), kC, 0.5f)},
        {"none live any more: left where the blend had it",
         [](CameraBrainTest& t) {
             VirtualCamera* a = t.Virtual(kA);
             t.Brain();
             VirtualCamera* b = t.Switch(kB);
             t.Seconds(1);
             // The two cameras go out of use in different ways, one through its inactive object
             // and one through the disabled component; neither may stay live.
             a->gameObject()->SetActive(false);
             b->SetEnabled(false);
             t.Seconds(1);
         },
         Between(kA, kB, 0.5f)},
        {"game time: at half speed two seconds are halfway",
         [](CameraBrainTest& t) {
             t.Virtual(kA);
             t.Brain();
             t.Switch(kB);
             engine::Time::SetTimeScale(0.5f);
             t.Seconds(2);
         },
         Between(kA, kB, 0.5f)},
        {"real time when told",
         [](CameraBrainTest& t) {
             t.Virtual(kA);
             t.Brain(true);
             t.Switch(kB);
             engine::Time::SetTimeScale(0.5f);
             // Two unscaled seconds complete the blend, where scaled time would have reached just
             // the middle.
             t.Seconds(2);
         },
         kB},
    };
    for (const Case& c : cases) {
        // A new runtime leaves behind the previous case's virtual cameras, which would otherwise
        // compete to be the live one.
        runtime = std::make_unique<engine::Runtime>();
        c.play(*this);
        ExpectAt(c.expected, c.what);
    }
}

TEST_F(CameraBrainTest, TheBlendFollowsTheNewCameraAsItMovesAndItsLens) {
    Virtual(kA);
    CameraBrain* brain = Brain();
    VirtualCamera* b = Switch(kB);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_EQ(brain->liveCamera(), b);
    Seconds(1);
    // The target is moved in the middle of the blend, so ending at x = 20 shows that the brain
    // reads its pose as it goes and does not keep the one from the start.
    b->transform()->SetPosition({20, 0, 0});
    b->fieldOfView = 100;
    // One second of the two is left, and the extra tenth carries the time past the end of the
    // blend.
    Seconds(1.1);
    EXPECT_FALSE(brain->isBlending());
    ExpectAt({{20, 0, 0}, kB.yaw, 100}, "after the blend");
    b->fieldOfView = 70;
    Frame();
    EXPECT_NEAR(camera->fieldOfView, 70, 1e-4f) << "the lens is followed without a blend";
}

}  // namespace
