/*
 * Injects mouse, finger and tap input and checks which objects get pointer events, in which order,
 * and what a raycast lists. The injected input is handled as frames run: the event system finds
 * what lies under the pointer and sends events to the handlers there, where PointerLog components
 * or click counters record them. The scene tests add a camera and a sphere to the canvas fixture,
 * so interface and physics hits meet in one list. Positions rely on a screen of 1080 x 1920 with
 * its centre at (540, 960), and (5, 5) serves as an empty spot.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/PhysicsRaycaster.h"

using namespace uitest;

namespace {

class EventSystemTest : public UITest {};

// Records every pointer event it gets, in order.
class PointerLog : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    std::vector<std::string> events;
    // Holds one entry for each "drag" in events, in the same order.
    std::vector<Vector2> dragDeltas;
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnInitializePotentialDrag(PointerEventData&) override { events.push_back("init"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag");
        dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

TEST_F(EventSystemTest, TapOnAButtonInAPanelClicksOnce) {
    Image* panel = ImageElement("Panel", nullptr, {800, 800});
    panel->gameObject()->AddComponent<CanvasGroup>();
    int clicks = 0;
    Button* button = ButtonElement("Button", panel->transform(), {200, 100}, {0, -200}, clicks);

    Tap(ScreenCenter(button));
    EXPECT_EQ(clicks, 1);
    // A click must not be sent again while the pointer rests over the button.
    Frames(5);
    EXPECT_EQ(clicks, 1);

    // Through a finger the same.
    InputInjector::SetPointerDevice(PointerDevice::Touch);
    Tap(ScreenCenter(button));
    EXPECT_EQ(clicks, 2);
    // Released elsewhere: no click.
    InputInjector::Press(ScreenCenter(button));
    // The press gets a frame of its own, so the button is already held when the pointer leaves it.
    Frame();
    InputInjector::Move({10, 10});
    InputInjector::Release();
    Frames(3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, TransparentGroupThatDoesNotBlockLetsTheTapThrough) {
    int belowClicks = 0, overlayClicks = 0;
    Button* below = ButtonElement("Below", nullptr, {300, 300}, {}, belowClicks);
    // Covers the whole screen and is created after the lower button, so it lies in front of it.
    Image* overlay = ImageElement("Overlay", nullptr, {1080, 1920});
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    ButtonElement("OverlayButton", overlay->transform(), {300, 300}, {}, overlayClicks);

    group->SetAlpha(0);
    group->blocksRaycasts = false;
    // With blocksRaycasts off, the overlay and the button inside it are both skipped, so the tap
    // lands on the button below.
    Tap(ScreenCenter(below));
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(overlayClicks, 0);

    // Alpha alone does not let anything through.
    group->blocksRaycasts = true;
    // The group is still fully transparent, yet it blocks again: the button inside it takes the
    // click and the lower count stays at 1.
    Tap(ScreenCenter(below));
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(overlayClicks, 1);
}

TEST_F(EventSystemTest, NonInteractableGroupBlocksTheClickButNotTheRaycast) {
    int belowClicks = 0, clicks = 0;
    ButtonElement("Below", nullptr, {300, 300}, {}, belowClicks);
    Image* panel = ImageElement("Panel", nullptr, {600, 600});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Button* button = ButtonElement("Button", panel->transform(), {300, 300}, {}, clicks);
    group->interactable = false;

    auto hits = eventSystem->RaycastAll(ScreenCenter(button));
    // At least the button, the panel and the button below, with the front one first.
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject.Get(), button->gameObject());
    EXPECT_EQ(hits[0].layer(), kUILayer);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);

    // The disabled button still catches the pointer, so the click is lost and does not fall
    // through to the button below.
    Tap(ScreenCenter(button));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowClicks, 0);

    group->interactable = true;
    // The shown state follows the group by the end of the frame (the pointer is still over it).
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    EXPECT_EQ(button->targetGraphic->canvasRenderer().GetColor(), button->colors.highlightedColor);
    // The button's own switch blocks the click even though the group above allows it; both have to
    // be on.
    button->SetInteractable(false);
    Tap(ScreenCenter(button));
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    Tap(ScreenCenter(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragEventsComeInOrderAndTheReleaseBeforeTheEndOfTheDrag) {
    Image* pad = ImageElement("Pad", nullptr, {600, 600});
    auto* log = pad->gameObject()->AddComponent<PointerLog>();
    Vector2 start = ScreenCenter(pad);

    // Four steps of 25 px. Each gives one drag event, and the first one also begins the drag.
    InputInjector::Drag(start, start + Vector2(100, 0), 4);
    Frames(6);
    std::vector<std::string> expected{"enter", "down", "init", "begin", "drag",
                                      "drag",  "drag", "drag", "up",    "end"};
    // The first step (25 px) passes the 10 px threshold at once.
    EXPECT_EQ(log->events, expected);
    ASSERT_EQ(log->dragDeltas.size(), 4u);
    // The first delta is the full step of 25 px; the threshold is not taken off.
    EXPECT_EQ(log->dragDeltas[0], Vector2(25, 0));
}

TEST_F(EventSystemTest, SmallMovesStayBelowTheDragThreshold) {
    Image* pad = ImageElement("Pad", nullptr, {600, 600});
    auto* log = pad->gameObject()->AddComponent<PointerLog>();
    Vector2 start = ScreenCenter(pad);
    // Three steps of 3 px end 9 px from the press, under the threshold of 10. The drag never
    // begins, so no end is sent either.
    InputInjector::Drag(start, start + Vector2(9, 0), 3);
    Frames(5);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "down", "init", "up"}));
}

TEST_F(EventSystemTest, EventsGoToTheFirstHandlerUpTheParentChain) {
    Image* parent = ImageElement("Parent", nullptr, {600, 600});
    // The handlers sit on the parent alone, while the pointer hits the child, so events have to
    // climb one level.
    auto* log = parent->gameObject()->AddComponent<PointerLog>();
    Image* child = ImageElement("Child", parent->transform(), {100, 100});
    Vector2 p = ScreenCenter(child);

    InputInjector::Press(p);
    Frame();
    // Read while the button is still held. The press data tells two objects apart: pointerPress is
    // the one whose handler took the press, rawPointerPress the one that was hit.
    PointerEventData* data = eventSystem->GetPointerEventData(EventSystem::kMouseLeftId);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->pointerPress.Get(), parent->gameObject());
    EXPECT_EQ(data->rawPointerPress.Get(), child->gameObject());
    EXPECT_EQ(data->pointerCurrentRaycast.gameObject.Get(), child->gameObject());
    EXPECT_EQ(data->pressPosition, p);
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
    InputInjector::Release();
    Frame();
    // The parent gets a single enter although the pointer is over its child.
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "down", "init", "up"}));
}

TEST_F(EventSystemTest, HoverSendsEnterAndExitAlongTheChain) {
    Image* a = ImageElement("A", nullptr, {200, 200}, {-300, 0});
    Image* b = ImageElement("B", nullptr, {200, 200}, {300, 0});
    auto* logA = a->gameObject()->AddComponent<PointerLog>();
    auto* logB = b->gameObject()->AddComponent<PointerLog>();
    // Each move is followed by its own frame, so the pointer is seen over A, then over B, then
    // over neither. Moves handled together could skip a stop.
    InputInjector::MouseMove(ScreenCenter(a));
    Frame();
    InputInjector::MouseMove(ScreenCenter(b));
    Frame();
    InputInjector::MouseMove({5, 5});
    Frame();
    EXPECT_EQ(logA->events, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(logB->events, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, PointerEventsArriveBeforeUpdateOfTheSameFrame) {
    // Copies the click count in each Update, which shows what game code would see in that frame.
    struct Watcher : Behaviour {
        Ref<Button> button;
        int clicksSeenInUpdate = 0;
        int* clicks = nullptr;
        void Update() override { clicksSeenInUpdate = *clicks; }
    };
    int clicks = 0;
    Button* button = ButtonElement("Button", nullptr, {200, 200}, {}, clicks);
    auto* watcher = GameObject::Create("W")->AddComponent<Watcher>();
    // Set before the first frame runs, because Update reads through the pointer without a check.
    watcher->clicks = &clicks;
    InputInjector::Tap(ScreenCenter(button));
    Frames(2);
    // A click sent after Update in the last frame would leave the copy at 0.
    EXPECT_EQ(watcher->clicksSeenInUpdate, 1);
}

TEST_F(EventSystemTest, CancelledTouchEndsThePressWithoutAClick) {
    int clicks = 0;
    Button* button = ButtonElement("Button", nullptr, {200, 200}, {}, clicks);
    auto* log = button->gameObject()->AddComponent<PointerLog>();
    InputInjector::TouchBegin(0, ScreenCenter(button));
    // The cancel follows the touch without a frame between them, yet the press is still delivered
    // first.
    InputInjector::TouchCancel(0);
    Frames(3);
    EXPECT_EQ(clicks, 0);
    // The handler gets "up" and "exit", so it can drop its pressed state, and the click count
    // stays 0 because a cancel is not a release on the button.
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "down", "init", "up", "exit"}));
    EXPECT_FALSE(button->isPointerDown());
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtons) {
    int left = 0, right = 0;
    Button* a = ButtonElement("A", nullptr, {200, 200}, {-300, 0}, left);
    Button* b = ButtonElement("B", nullptr, {200, 200}, {300, 0}, right);
    InputInjector::TouchBegin(0, ScreenCenter(a));
    // Each finger id keeps its own press. They are lifted in the reverse order, and each release
    // must click the button its own finger went down on.
    InputInjector::TouchBegin(1, ScreenCenter(b));
    Frame();
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(1));
    InputInjector::TouchEnd(1);
    Frame();
    InputInjector::TouchEnd(0);
    Frames(2);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, EventTriggerEntriesGetTheirEvents) {
    Image* image = ImageElement("Target", nullptr, {200, 200});
    auto* trigger = image->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData&) { seen.push_back("down"); });
    trigger->AddListener(EventTriggerType::PointerUp, [&](BaseEventData&) { seen.push_back("up"); });
    trigger->AddListener(EventTriggerType::PointerClick, [&](BaseEventData& e) {
        // Listeners get the base type. The cast holds because a click carries pointer data; an
        // entry for an event without pointer data must not do this.
        auto& pointer = static_cast<PointerEventData&>(e);
        seen.push_back("click " + std::to_string(pointer.clickCount));
    });
    Tap(ScreenCenter(image));
    // The click comes after the release, and a single tap counts as 1.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click 1"}));
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndOthersStillRun) {
    struct Thrower : Behaviour, IPointerClickHandler {
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    int clicks = 0;
    Button* button = ButtonElement("Button", nullptr, {200, 200}, {}, clicks);
    // The throwing handler shares the object with the button, so both are called for the same
    // click.
    button->gameObject()->AddComponent<Thrower>();
    // The count is shared by the whole log, so it is cleared to leave only the exception of this
    // tap.
    Log::ClearCounts();
    Tap(ScreenCenter(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 1);
}

TEST_F(EventSystemTest, ObjectDestroyedDuringAPressIsForgotten) {
    Image* image = ImageElement("Target", nullptr, {200, 200});
    image->gameObject()->AddComponent<PointerLog>();
    InputInjector::Press(ScreenCenter(image));
    Frame();
    // The object goes away while the pointer is still held down on it, so the press has lost its
    // target before the release arrives.
    DestroyImmediate(image->gameObject());
    InputInjector::Move(ScreenCenter(image) + Vector2(50, 0));
    InputInjector::Release();
    Frames(3);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

// Puts a sphere of radius 1 on layer 9 in front of a camera that stands 10 units away at z = -10.
// The centre of the screen looks straight at it.
class SceneRaycastTest : public EventSystemTest {
  protected:
    void SetUp() override {
        EventSystemTest::SetUp();
        auto* camGo = GameObject::Create("Main Camera");
        camGo->transform()->SetPosition({0, 0, -10});
        camGo->AddComponent<Camera>();
        raycaster = camGo->AddComponent<PhysicsRaycaster>();
        ball = GameObject::Create("Ball");
        ball->SetLayer(9);
        ball->AddComponent<SphereCollider>()->SetRadius(1);
    }
    PhysicsRaycaster* raycaster = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(SceneRaycastTest, RaycastAllListsUIBeforeTheSphereBehindIt) {
    Image* image = ImageElement("Image", nullptr, {100, 100});
    // The list puts the interface first and the scene behind it, whatever their distances.
    auto hits = eventSystem->RaycastAll({540, 960});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), image->gameObject());
    EXPECT_EQ(hits[0].layer(), kUILayer);
    EXPECT_EQ(hits[1].gameObject.Get(), ball);
    EXPECT_EQ(hits[1].layer(), 9);
    // The ray meets the near side of the sphere, one radius before its centre.
    EXPECT_NEAR(hits[1].worldPosition.z, -1, 1e-3f);
    // The distance starts at the near plane, 0.3 in front of the camera: 10 - 1 - 0.3 = 8.7.
    EXPECT_NEAR(hits[1].distance, 10 - 1 - 0.3f, 1e-3f) << "from the near plane";
    EXPECT_EQ(hits[1].screenPosition, Vector2(540, 960));

    // Beside the image only the sphere is under the pointer; a tap there reaches it.
    struct Tapped : Behaviour, IPointerClickHandler {
        int clicks = 0;
        void OnPointerClick(PointerEventData&) override { ++clicks; }
    };
    auto* tapped = ball->AddComponent<Tapped>();
    // The image reaches 50 px to each side, so 80 px from the centre is past its edge but still on
    // the sphere.
    Vector2 besideImage{540 + 80, 960};
    auto beside = eventSystem->RaycastAll(besideImage);
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(beside[0].gameObject.Get(), ball);
    Tap(besideImage);
    EXPECT_EQ(tapped->clicks, 1);
}

TEST_F(SceneRaycastTest, EventMaskAndCullingMaskLimitTheLayers) {
    // Every layer except 9, the ball's. Either mask alone is enough to hide it, so each is tried
    // with the other one open.
    raycaster->eventMask = ~(1 << 9);
    EXPECT_TRUE(eventSystem->RaycastAll({540, 960}).empty());
    // -1 has every bit set and lets every layer through.
    raycaster->eventMask = -1;
    raycaster->eventCamera()->cullingMask = ~(1 << 9);
    EXPECT_TRUE(eventSystem->RaycastAll({540, 960}).empty());
    raycaster->eventCamera()->cullingMask = -1;
    EXPECT_EQ(eventSystem->RaycastAll({540, 960}).size(), 1u);
}

TEST_F(SceneRaycastTest, ARaycastFunctionCanReplaceThePhysicsQuery) {
    GameObject* picked = GameObject::Create("Picked");
    // The function is set on the class and not on one raycaster, so it stays in force until it is
    // replaced. It captures picked by value and ignores the distance and mask it is given.
    PhysicsRaycaster::SetRaycastFunction([picked](const Ray& ray, float, int) {
        return std::vector<PhysicsRaycastHit>{{picked, ray.GetPoint(3), Vector3::back, 3}};
    });
    auto hits = eventSystem->RaycastAll({540, 960});
    // Restored before the checks, because a failed ASSERT leaves the test at once and the
    // replacement would stay for the tests that follow.
    PhysicsRaycaster::SetRaycastFunction(nullptr);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), picked);
    EXPECT_EQ(eventSystem->RaycastAll({540, 960}).size(), 1u);
    // With the function removed, the physics query answers again and finds the ball, not the
    // picked object.
    EXPECT_EQ(eventSystem->RaycastAll({540, 960})[0].gameObject.Get(), ball);
}

TEST_F(EventSystemTest, TopMostCanvasWinsAndOverrideSortingCounts) {
    int backClicks = 0, frontClicks = 0;
    ButtonElement("Back", nullptr, {300, 300}, {}, backClicks);
    GameObject* front = CreateUIObject("Front");
    // The front button gets a canvas and raycaster of its own, so its place against the other
    // button depends on this canvas's sorting order.
    auto* frontCanvas = front->AddComponent<Canvas>();
    front->AddComponent<GraphicRaycaster>();
    ButtonElement("FrontButton", front->transform(), {300, 300}, {}, frontClicks);

    // Below the main canvas, although the object was created later: the tap at the centre goes to
    // the back button.
    frontCanvas->sortingOrder = -1;
    Tap({540, 960});
    EXPECT_EQ(backClicks, 1);
    frontCanvas->sortingOrder = 1;
    Tap({540, 960});
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(EventSystemTest, SelectionFollowsPressesOnSelectables) {
    // Both buttons share the counter, since this test looks at the selection and not at the
    // clicks.
    int clicks = 0;
    Button* a = ButtonElement("A", nullptr, {200, 200}, {-300, 0}, clicks);
    Button* b = ButtonElement("B", nullptr, {200, 200}, {300, 0}, clicks);
    Tap(ScreenCenter(a));
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), a->gameObject());
    Tap(ScreenCenter(b));
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), b->gameObject());
    // A press on nothing selectable clears the selection instead of keeping the last one.
    Tap({5, 5});
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
}

}  // namespace
