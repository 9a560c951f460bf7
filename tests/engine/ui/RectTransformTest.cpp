/*
 * Checks the rectangle arithmetic of RectTransform and how a canvas sizes itself to the screen or
 * to a camera. A rectangle follows from the parent's size, anchors, pivot, size delta and anchored
 * position, so tests change one of these and expect dependent values to follow at once. Changes to
 * resolution, scaler or camera are applied by a frame or Canvas::ForceUpdateCanvases before they
 * are checked. Expected world positions rely on the fixture's canvas being 1080 x 1920 at scale 1,
 * centred on (540, 960).
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "UITestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"

using namespace uitest;

namespace {

class RectTransformTest : public UITest {};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangle) {
    GameObject* parentGo = Element("Parent", nullptr, {400, 200});
    RectTransform* child = RectOf(Element("Child", parentGo->transform(), {0, 0}));
    // The order is anchor min, anchor max, pivot, size delta, anchored position. Size is the
    // anchored span plus the delta: 400 - 20 = 380 and 200 * 0.5 + 10 = 110. Pivot (0, 1) is the
    // top left corner, so the rectangle hangs below its origin and starts at y -110.
    child->SetAnchorsAndSize({0, 0}, {1, 0.5f}, {0, 1}, {-20, 10}, {10, 5});
    EXPECT_EQ(child->rect(), Rect(0, -110, 380, 110));
    // Anchor reference: parent's (-200, -100) + (400, 200) x lerp(min, max, pivot) = (-200, 0).
    EXPECT_EQ(child->localPosition(), Vector3(-190, 5, 0));
    // Offsets measure corners from their anchors. The minimum is position - delta * pivot = (10 -
    // 0, 5 - 10); the maximum is position + delta * (1 - pivot) = (10 - 20, 5 + 0).
    EXPECT_EQ(child->offsetMin(), Vector2(10, -5));
    EXPECT_EQ(child->offsetMax(), Vector2(-10, 5));

    // Moving one corner must leave the opposite one alone, so both the size delta and the anchored
    // position change. The delta becomes (-10, 5), giving 390 x 105.
    child->SetOffsetMin({0, 0});
    EXPECT_EQ(child->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(child->offsetMax(), Vector2(-10, 5));
    EXPECT_EQ(child->rect().size(), Vector2(390, 105));
}

TEST_F(RectTransformTest, ResizingTheParentKeepsTheChildrensAnchoredValues) {
    GameObject* parentGo = Element("Parent", nullptr, {400, 200});
    RectTransform* stretched = RectOf(Element("Stretched", parentGo->transform(), {0, 0}));
    StretchToParent(stretched);
    stretched->SetOffsetMax({-10, -10});
    RectTransform* corner = RectOf(Element("Corner", parentGo->transform(), {50, 50}));
    // Anchors and pivot share the parent's top right corner, so resizing the parent keeps both the
    // size and the gap of 5.
    corner->SetAnchorsAndSize({1, 1}, {1, 1}, {1, 1}, {50, 50}, {-5, -5});
    // A second stretched level, so the parent's new size has to travel down further than its
    // direct children.
    RectTransform* grandChild = RectOf(Element("Grand", stretched->transform(), {0, 0}));
    StretchToParent(grandChild);

    RectOf(parentGo)->SetSizeDelta({800, 600});
    EXPECT_EQ(stretched->rect().size(), Vector2(790, 590));
    EXPECT_EQ(grandChild->rect().size(), Vector2(790, 590));
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));
    auto corners = corner->GetWorldCorners();
    Vector3 parentTopRight = RectOf(parentGo)->GetWorldCorners()[2];
    EXPECT_EQ(corners[2], parentTopRight - Vector3(5, 5, 0));
}

TEST_F(RectTransformTest, SettingThePositionDirectlyMovesTheAnchoredPosition) {
    RectTransform* rect = RectOf(Element("Moved", nullptr, {100, 100}, {10, 20}));
    EXPECT_EQ(rect->position(), Vector3(550, 980, 0));
    // World to anchored is the reverse step: (600, 1000) - (540, 960) = (60, 40), with z kept as
    // given.
    rect->SetPosition({600, 1000, 5});
    EXPECT_EQ(rect->anchoredPosition(), Vector2(60, 40));
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3(60, 40, 5));
    rect->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, SetParentKeepsAnchoredValuesOrTheWorldPosition) {
    GameObject* left = Element("Left", nullptr, {200, 200}, {-300, 0});
    GameObject* right = Element("Right", nullptr, {400, 400}, {300, 0});
    RectTransform* item = RectOf(Element("Item", left->transform(), {50, 50}, {10, 10}));
    // Anchored to the parent's bottom left corner, so the different sizes of Left and Right matter
    // when it moves between them.
    item->SetAnchorsAndSize({0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {10, 10});

    // With false the anchored values stay and the world position changes; with true, further down,
    // it is the other way round.
    item->SetParent(right->transform(), false);
    EXPECT_EQ(item->anchoredPosition(), Vector2(10, 10));
    EXPECT_EQ(item->position(), RectOf(right)->GetWorldCorners()[0] + Vector3(10, 10, 0));

    Vector3 world = item->position();
    item->SetParent(left->transform(), true);
    EXPECT_EQ(item->position(), world);
}

// Rectangles are kept between changes: every change of a size or of the hierarchy must show at once.
TEST_F(RectTransformTest, AStretchedChildFollowsEveryChangeAboveIt) {
    GameObject* small = Element("Small", nullptr, {200, 100});
    GameObject* large = Element("Large", nullptr, {600, 300});
    RectTransform* inner = RectOf(Element("Inner", small->transform(), {0, 0}));
    // Inner is its parent's size less 20 and Leaf fills Inner, so Leaf is 180 x 80 under Small.
    // Apart from the deferred Destroy, no frame runs between a change and the read.
    inner->SetAnchorsAndSize({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
    RectTransform* leaf = RectOf(Element("Leaf", inner, {0, 0}));
    leaf->SetAnchorsAndSize({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    EXPECT_EQ(leaf->rect().size(), Vector2(180, 80));

    RectOf(small)->SetSizeDelta({300, 200});
    EXPECT_EQ(leaf->rect().size(), Vector2(280, 180)) << "a grandparent resized";
    leaf->SetSizeDelta({10, 10});
    EXPECT_EQ(leaf->rect().size(), Vector2(290, 190)) << "its own size";
    leaf->SetSizeDelta({0, 0});
    inner->SetParent(large->transform(), false);
    EXPECT_EQ(leaf->rect().size(), Vector2(580, 280)) << "a parent moved elsewhere";
    // Without a parent the anchored span is 0, leaving -20 x -20. Negative sizes are passed down
    // to Leaf, not clamped.
    inner->SetParent(nullptr, false);
    EXPECT_EQ(leaf->rect().size(), Vector2(-20, -20)) << "no parent rectangle: only the size delta";
    // Removes a former parent before going back, so the result cannot depend on it. Small is still
    // 300 x 200, which gives 280 x 180.
    Destroy(large);
    Frame();
    inner->SetParent(small->transform(), false);
    EXPECT_EQ(leaf->rect().size(), Vector2(280, 180));
}

TEST_F(RectTransformTest, InsetFromParentEdge) {
    GameObject* parentGo = Element("Parent", nullptr, {400, 200});
    RectTransform* child = RectOf(Element("Child", parentGo->transform(), {10, 10}));
    // Each call sets one axis, and the second must not disturb the height and top inset set by the
    // first.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 50);
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 30, 100);
    auto corners = child->GetWorldCorners();
    Vector3 parentTopLeft = RectOf(parentGo)->GetWorldCorners()[1];
    EXPECT_EQ(corners[1], parentTopLeft + Vector3(30, -20, 0));
    EXPECT_EQ(child->rect().size(), Vector2(100, 50));
}

TEST_F(RectTransformTest, AddingARectTransformKeepsHierarchyAndValues) {
    GameObject* go = GameObject::Create("Plain");
    go->transform()->SetLocalPosition({5, 6, 7});
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(go->transform(), false);
    // The new component replaces the plain Transform, so children and the local position must be
    // carried over. A pointer from transform() taken before this call is no longer the object's
    // transform.
    auto* rect = go->AddComponent<RectTransform>();
    EXPECT_EQ(go->transform(), rect);
    EXPECT_EQ(rect->childCount(), 1);
    EXPECT_EQ(child->transform()->parent(), rect);
    EXPECT_EQ(rect->localPosition(), Vector3(5, 6, 7));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(5, 6));
}

TEST_F(RectTransformTest, CanvasesAndGraphicsBringTheirRectTransform) {
    GameObject* plain = GameObject::Create("Plain");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(plain->transform(), false);
    // A graphic added to a plain object swaps its transform for a RectTransform, and the child has
    // to see the new one as its parent.
    plain->AddComponent<Image>();
    ASSERT_NE(RectOf(plain), nullptr);
    EXPECT_EQ(child->transform()->parent(), plain->transform());
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Canvas>();
    EXPECT_NE(RectOf(other), nullptr);
}

// A window template: built detached, copied under the canvas.
struct Window : Behaviour {
    // Points to a button inside the window's own hierarchy, so a copy must refer to its own button
    // and not the template's.
    Ref<Button> close;
    int closes = 0;
    void OnClose() { ++closes; }
};

TEST_F(RectTransformTest, TemplateCopiesKeepLayoutAndTheirOwnListeners) {
    GameObject* tmpl = GameObject::CreateDetached("Window");
    tmpl->SetLayer(kUILayer);
    tmpl->AddComponent<RectTransform>();
    RectOf(tmpl)->SetAnchorsAndSize({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {600, 400}, {0, -100});
    auto* window = tmpl->AddComponent<Window>();
    GameObject* closeGo = CreateUIObject("Close", tmpl->transform());
    RectOf(closeGo)->SetAnchorsAndSize({1, 1}, {1, 1}, {1, 1}, {80, 80}, {0, 0});
    closeGo->AddComponent<Image>();
    window->close = closeGo->AddComponent<Button>();
    // Names a target object and a method, so each copy can redirect it to its own Window. The
    // lambda added below has no such target.
    window->close->onClick.AddPersistentListener(window, &Window::OnClose);
    int runtimeCalls = 0;
    window->close->onClick.AddListener([&] { ++runtimeCalls; });

    GameObject* a = Instantiate(tmpl, canvasObject->transform());
    GameObject* b = Instantiate(tmpl, canvasObject->transform());
    // The first window covers 100 to 500 below the canvas top. Moving the second down to 700 keeps
    // the tap from landing on both.
    RectOf(b)->SetAnchoredPosition({0, -700});
    EXPECT_EQ(a->name(), "Window(Clone)");
    EXPECT_EQ(RectOf(a)->anchoredPosition(), Vector2(0, -100));
    // Top edge of the window 100 below the canvas top.
    EXPECT_NEAR(RectOf(a)->GetWorldCorners()[1].y, 1920 - 100, 1e-3f);

    auto* windowA = a->GetComponent<Window>();
    auto* windowB = b->GetComponent<Window>();
    // Stops the test here, because the following lines dereference this reference.
    ASSERT_TRUE(windowA->close);
    EXPECT_EQ(windowA->close->gameObject()->transform()->parent(), a->transform());
    Tap(ScreenCenter(windowA->close.Get()));
    EXPECT_EQ(windowA->closes, 1);
    EXPECT_EQ(windowB->closes, 0);
    EXPECT_EQ(window->closes, 0);
    EXPECT_EQ(runtimeCalls, 0) << "runtime listeners stay with the original";
}

class CanvasTest : public UITest {};

struct ScaleCase {
    int width, height;
    // 0 follows the reference width and 1 the reference height; values between mix the two.
    float match;
    float scale;
};

// Uses WithParamInterface, not TestWithParam, because CanvasTest already has the test base class
// and a second copy would make it ambiguous.
class CanvasScaleTest : public CanvasTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ReferenceResolutionIsScaledToTheScreen) {
    auto c = GetParam();
    Screen::SetResolution(c.width, c.height);
    scaler->matchWidthOrHeight = c.match;
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    RectTransform* rt = RectOf(canvasObject);
    // Canvas units times the scale must fill the screen: at 4/3, a width of 1440 pixels is 1080
    // units.
    EXPECT_NEAR(rt->rect().width * c.scale, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(rt->rect().height * c.scale, static_cast<float>(c.height), 1e-2f);
    EXPECT_EQ(rt->position(), Vector3(static_cast<float>(c.width) / 2, static_cast<float>(c.height) / 2, 0));
}

// The reference is 1080 x 1920. On 1080 x 2340, matching the width gives 1 and matching the height
// 2340 / 1920. 720 x 1280 has the reference's proportions, so both ratios are 2/3 and the match
// value makes no difference.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1}, ScaleCase{1080, 2340, 0, 1},
                                           ScaleCase{1080, 2340, 1, 2340.0f / 1920.0f},
                                           ScaleCase{720, 1280, 0.5f, 2.0f / 3.0f},
                                           ScaleCase{1440, 2560, 0, 4.0f / 3.0f}));

// The canvas keeps the scaler it found until components change: a scaler taken away stops sizing
// it, one added again sizes it from the next frame.
TEST_F(CanvasTest, ScaleFollowsItsScalerGoingAndComing) {
    Screen::SetResolution(720, 1280);
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-5f);
    // Takes the scaler away at once, so the canvas must drop the one it remembers. The fixture's
    // scaler pointer must not be used after this.
    DestroyImmediate(scaler);
    canvas->SetScaleFactor(1.5f);
    Frame();
    EXPECT_EQ(canvas->scaleFactor(), 1.5f);
    // 720 / 360 and 1280 / 640 are both 2, so the canvas becomes 360 units wide.
    canvasObject->AddComponent<CanvasScaler>()->referenceResolution = {360, 640};
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
    EXPECT_NEAR(RectOf(canvasObject)->rect().width, 360.0f, 1e-3f);
}

TEST_F(CanvasTest, ElementsAnchoredToTheTopFollowATallerScreen) {
    RectTransform* bar = RectOf(Element("TopBar", nullptr, {0, 100}));
    // Stretched along the top edge with its pivot on that edge, so a taller canvas moves it up and
    // leaves its height alone.
    bar->SetAnchorsAndSize({0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0});
    Screen::SetResolution(1080, 2340);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(bar->GetWorldCorners()[1].y, 2340, 1e-3f);
    EXPECT_NEAR(bar->rect().width, 1080, 1e-3f);
}

TEST_F(CanvasTest, CameraCanvasSitsInFrontOfItsCameraAndTakesTaps) {
    auto* camGo = GameObject::Create("UI Camera");
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the view height in world units. 1920 pixels now cover 10 units, so canvas units and
    // world units differ.
    camera->orthographicSize = 5;
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    EXPECT_EQ(canvas->eventCamera(), camera);
    EXPECT_NEAR(RectOf(canvasObject)->position().z, 100, 1e-3f);
    // The canvas fills the view: its top edge is 5 units up.
    EXPECT_NEAR(RectOf(canvasObject)->GetWorldCorners()[1].y, 5, 1e-3f);

    int clicks = 0;
    Button* button = ButtonElement("Button", nullptr, {200, 200}, {300, -500}, clicks);
    // The canvas offset (300, -500) must come back as the same pixel offset from the screen
    // centre, which shows that placement and projection agree.
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, RectOf(button)->position());
    EXPECT_NEAR(screen.x, 540 + 300, 1e-2f);
    EXPECT_NEAR(screen.y, 960 - 500, 1e-2f);
    Tap(screen);
    EXPECT_EQ(clicks, 1);
}

// A camera canvas is placed again only when something it is placed from changed, or its own
// rectangle was moved by hand: after each change it sits where a canvas placed from scratch for
// the same camera does, bit for bit.
TEST_F(CanvasTest, CameraCanvasFollowsEveryChangeOfItsCameraScreenAndScale) {
    auto* camGo = GameObject::Create("UI Camera");
    auto* camera = camGo->AddComponent<Camera>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(50);
    Frame();

    // Changes pile up and none is undone, so order matters: the field of view is set before the
    // switch to orthographic and the orthographic size after it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved",
         [&] {
             camGo->transform()->SetPosition({3, -2, 7});
         }},
        {"turned",
         [&] {
             camGo->transform()->SetRotation(Quaternion::Euler({10, 30, 0}));
         }},
        {"parent moved",
         [&] {
             // The last step moves the rig and leaves the camera's local values alone, so watching
             // those values would miss the change.
             auto* rig = GameObject::Create("Rig");
             camGo->transform()->SetParent(rig->transform());
             rig->transform()->SetPosition({0, 5, 0});
         }},
        {"field of view", [&] { camera->fieldOfView = 40; }},
        {"orthographic", [&] { camera->orthographic = true; }},
        {"orthographic size", [&] { camera->orthographicSize = 8; }},
        {"far plane below the plane distance", [&] { camera->farClipPlane = 20; }},
        {"viewport", [&] { camera->rect = Rect(0, 0, 0.5f, 1); }},
        {"aspect", [&] { camera->SetAspect(2); }},
        {"screen", [&] { Screen::SetResolution(720, 1280); }},
        {"scaler", [&] { scaler->matchWidthOrHeight = 1; }},
        {"root resized by hand",
         [&] {
             // From here on the canvas's own rectangle is disturbed, and the next frame must
             // restore the computed placement.
             RectOf(canvasObject)->SetSizeDelta({10, 10});
         }},
        {"root anchored by hand",
         [&] {
             RectOf(canvasObject)->SetAnchorMax({1, 1});
         }},
        {"root moved by hand",
         [&] {
             RectOf(canvasObject)->SetPosition({1, 2, 3});
         }},
        {"root scaled by hand",
         [&] {
             RectOf(canvasObject)->SetLocalScale({2, 2, 2});
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        Frame();
        // A new canvas holds nothing from earlier rounds, so its placement is the reference. It
        // copies the match value because one of the changes alters it.
        GameObject* freshObject = CreateUIObject("Fresh");
        freshObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = scaler->matchWidthOrHeight;
        auto* fresh = freshObject->AddComponent<Canvas>();
        fresh->SetRenderMode(RenderMode::ScreenSpaceCamera);
        fresh->SetPlaneDistance(50);
        fresh->SetWorldCamera(camera);
        const RectTransform* placed = RectOf(canvasObject);
        const RectTransform* expected = RectOf(freshObject);
        // Copies a value into 32-bit words, so a difference in the last bit, or between 0 and -0,
        // shows up. The value must consist of 4-byte parts without padding.
        const auto bits = [](const auto& value) {
            std::array<std::uint32_t, sizeof value / 4> out;
            std::memcpy(out.data(), &value, sizeof value);
            return out;
        };
        EXPECT_EQ(bits(placed->position()), bits(expected->position()));
        EXPECT_EQ(bits(placed->localScale()), bits(expected->localScale()));
        EXPECT_EQ(bits(placed->sizeDelta()), bits(expected->sizeDelta()));
        EXPECT_EQ(bits(placed->rotation()), bits(expected->rotation()));
        // Removed at once so that it is gone before the next round.
        DestroyImmediate(freshObject);
    }
}

// The inner scope destroys the first Runtime before the second is made. EventSystem::current is
// static, so it would keep pointing at the old event system if the runtime's end did not reset it.
TEST(UIRuntimeTest, StateEndsWithItsRuntime) {
    {
        Runtime first;
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        EXPECT_NE(EventSystem::current(), nullptr);
        first.Step(0.016);
    }
    Runtime second;
    EXPECT_EQ(EventSystem::current(), nullptr);
    second.Step(0.016);
}

}  // namespace
