/*
 * Checks the conversions between world, screen, viewport and rectangle-local coordinates, mostly
 * by going one way and back and comparing with the start. The table tests share a camera 30 units
 * above the origin looking straight down, so screen x follows world x, screen y follows world z,
 * and depth is the distance below the camera. The rectangle tests convert with and without a
 * camera. Where no resolution is set, the expected pixels rest on a 1080 x 1920 screen.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Compares each axis within an absolute tolerance, since projecting and unprojecting round. A
// failure is reported at the line in this helper, not at the caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public test::EngineTest {
  protected:
    // A table camera: above the cloth looking straight down.
    Camera* MakeTopCamera(bool orthographic, float size) {
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 30, 0});
        // A pitch of 90 degrees turns the view direction to -y and the top of the picture to +z,
        // while x still points right.
        go->transform()->SetEulerAngles({90, 0, 0});
        auto* camera = go->AddComponent<Camera>();
        camera->orthographic = orthographic;
        // Half the height of the view in world units: a size of 22 shows 44 units from bottom to
        // top. It plays no part in a perspective view.
        camera->orthographicSize = size;
        return camera;
    }
};

struct ScreenCase {
    int width, height;
};

class OrthographicRoundTrip : public CameraTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(OrthographicRoundTrip, WorldToScreenToWorld) {
    Screen::SetResolution(GetParam().width, GetParam().height);
    Camera* camera = MakeTopCamera(true, 22);
    float w = static_cast<float>(GetParam().width);
    float h = static_cast<float>(GetParam().height);

    // The camera's axis hits the screen centre; 22 units up the view is the top edge.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {w / 2, h / 2, 30}, 1e-3f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 22}), {w / 2, h, 30}, 1e-2f);
    // The half width follows from the screen's shape: 22 x 1080 / 1920 = 12.375 units, so that
    // point must land on the right edge.
    float halfWidth = 22 * w / h;
    ExpectNear(camera->WorldToScreenPoint({halfWidth, 0, 0}), {w, h / 2, 30}, 1e-2f);

    for (Vector3 world :
         {Vector3(0, 0, 0), Vector3(15, 0, 7.5f), Vector3(-15, 0.5f, -7.5f), Vector3(3.25f, 0, -11)}) {
        // Points at x = 15 and -15 lie beyond the side edges, and one is raised to y = 0.5, which
        // changes its depth to 29.5. The conversion must be reversible for these too, without
        // clamping to the screen.
        Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
    }
    // A screen point at depth 30 lands on the cloth plane.
    EXPECT_NEAR(camera->ScreenToWorldPoint({w * 0.25f, h * 0.75f, 30}).y, 0, 1e-4f);
}

// Two portrait shapes of equal width: the half width falls from 12.375 to about 10.15 units on the
// taller one, while the half height stays 22.
INSTANTIATE_TEST_SUITE_P(Screens, OrthographicRoundTrip,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{1080, 2340}));

TEST_F(CameraTest, PerspectiveRoundTripAndRays) {
    Camera* camera = MakeTopCamera(false, 5);
    camera->fieldOfView = 40;
    Vector3 world{4, 0, -6};
    Vector3 screen = camera->WorldToScreenPoint(world);
    // Screen z is the depth along the camera's axis, 30 here, not the straight distance to the
    // point, which is about 30.85. ScreenToWorldPoint relies on the same meaning.
    EXPECT_NEAR(screen.z, 30, 1e-3f);
    ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);

    Ray ray = camera->ScreenPointToRay(screen);
    // Solves origin.y + t x direction.y = 0 for the place where the ray meets the cloth. The
    // camera looks down, so direction.y is negative and t positive.
    float t = -ray.origin().y / ray.direction().y;
    ExpectNear(ray.GetPoint(t), world, 1e-3f);

    // The viewport centre lies on the camera's axis, so depth 10 from a height of 30 gives y = 20.
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 10}), {0, 20, 0}, 1e-4f);
}

TEST_F(CameraTest, ViewportRectAndAspect) {
    Camera* camera = MakeTopCamera(true, 10);
    camera->rect = Rect(0.5f, 0, 0.5f, 1);
    EXPECT_EQ(camera->pixelRect(), Rect(540, 0, 540, 1920));
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 1920.0f);
    // With the camera limited to the right half of the screen, its axis falls in the middle of
    // that half: 540 + 540 / 2 = 810.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {810, 960, 30}, 1e-3f);
    camera->SetAspect(2);
    EXPECT_FLOAT_EQ(camera->aspect(), 2);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* other = GameObject::Create("UI Camera")->AddComponent<Camera>();
    Camera* main = MakeTopCamera(true, 22);
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // Disabling removes the camera from both main() and allCameras(). The untagged one stays
    // listed but does not take over as main.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, ScreenDefaultsAndSafeArea) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    Screen::SetSafeArea(Rect(0, 0, 1080, 2250));
    Screen::SetResolution(1080, 2340);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2340)) << "a new size resets the safe area";
    // A size with a zero side is refused, so the width set before stays.
    Screen::SetResolution(0, 100);
    EXPECT_EQ(Screen::width(), 1080);
}

TEST_F(CameraTest, ScreenPointToLocalPointInRotatedScaledRectangle) {
    auto* go = ui::CreateUIObject("Rect");
    auto* rect = dynamic_cast<ui::RectTransform*>(go->transform());
    rect->SetSizeDelta({200, 100});
    rect->SetPosition({500, 800, 0});
    rect->SetLocalEulerAngles({0, 0, 30});
    rect->SetLocalScale({2, 2, 1});

    // The rectangle reaches 100 and 50 units from its centre, so (-99, 49) sits just inside a
    // corner. Position, rotation and the scale of 2 must all be undone to get these local values
    // back.
    for (Vector2 local : {Vector2(0, 0), Vector2(90, -40), Vector2(-99, 49), Vector2(50, 25)}) {
        Vector3 world = rect->TransformPoint(local);
        Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, world);
        Vector2 back;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, nullptr, back));
        EXPECT_NEAR(back.x, local.x, 1e-2f);
        EXPECT_NEAR(back.y, local.y, 1e-2f);
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, screen));
    }
    // Just outside a corner that rotation moved.
    Vector2 outside = RectTransformUtility::WorldToScreenPoint(nullptr, rect->TransformPoint({101, 0, 0}));
    // Local x = 101 is one unit past the right edge at 100. The test must follow the rotated edge,
    // not an upright box around the rectangle.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, outside));
}

TEST_F(CameraTest, ScreenPointToLocalPointThroughACamera) {
    auto* camGo = GameObject::Create("UI Camera");
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographic = true;
    // Half of the 1920 pixel height, so one world unit covers one pixel. The camera stays at the
    // origin facing +z, and the rectangle at z = 100 is in front of it.
    camera->orthographicSize = 960;
    auto* go = ui::CreateUIObject("Rect");
    auto* rect = dynamic_cast<ui::RectTransform*>(go->transform());
    rect->SetPosition({0, 0, 100});
    rect->SetLocalEulerAngles({0, 0, -45});

    Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, rect->TransformPoint({30, 10, 0}));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local));
    EXPECT_NEAR(local.x, 30, 1e-2f);
    EXPECT_NEAR(local.y, 10, 1e-2f);

    // A rectangle behind the camera is never hit.
    rect->SetPosition({0, 0, -50});
    // With an orthographic camera the screen position alone would still match, so the depth has to
    // decide this. The return value says whether `local` may be used.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local));
}

}  // namespace
