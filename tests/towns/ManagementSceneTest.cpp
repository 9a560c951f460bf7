// The management scene: going in and out through ChangeToManagement with the shipped scripts, the
// drag camera, and the customers' routes.
#include <gtest/gtest.h>

#include "TownsPanelFixture.h"
#include "engine/input/Input.h"
#include "engine/kit/PathAgent.h"
#include "engine/ui/events/EventData.h"
#include "script/LuaTools.h"
#include "towns/management/ChangeToManagement.h"
#include "towns/management/CustomerController.h"
#include "towns/management/ManageCameraController.h"
#include "towns/management/ManagementScriptExports.h"
#include "towns/templates/TownTemplatePaths.h"

namespace townstest {
namespace {

// Customers() finds the customers by this tag alone, so it has to match the tag their template
// carries.
constexpr const char* kCustomerTag = "Customer";

class ManagementScene : public TownsPanelTest {
  protected:
    // gtest builds a new fixture for each test, so this runs before each test body and has to bear
    // being repeated in one process.
    ManagementScene() { RegisterManagementScriptExports(); }

    // Loads the template at the path, instantiates it and runs one frame before handing out the
    // first T on the object or its children. The result is null when the template holds no T,
    // which is why the tests assert on it before use.
    template <typename T>
    T* Place(std::string_view path) {
        auto found = Resources::Load<GameObject>(path);
        GameObject* go = Instantiate(found.get());
        Frame();
        return go->GetComponentInChildren<T>();
    }
    static size_t Customers() { return GameObject::FindGameObjectsWithTag(kCustomerTag).size(); }
};

TEST_F(ManagementScene, ChangingSceneTwiceComesBackToTheLobby) {
    GameObject* button = GameObject::Create("Mall");
    auto* change = button->AddComponent<ChangeToManagement>();
    LuaTools& tools = LuaTools::Instance();

    change->ChangeScene();
    // The flag changes inside the call itself; the objects of the scene are looked at only after
    // three more frames.
    EXPECT_TRUE(tools.isManagementScene);
    Frames(3);
    EXPECT_NE(GameObject::FindWithTag(ManageCameraController::kCameraTag), nullptr);
    EXPECT_EQ(Customers(), 3u);
    EXPECT_NE(shell.windowMgr->windowContainer->Find("ManagementUI(Clone)"), nullptr);

    // The same call leads back: with the flag set, it leaves the scene and its camera and
    // customers go.
    change->ChangeScene();
    EXPECT_FALSE(tools.isManagementScene);
    Frames(3);
    EXPECT_EQ(GameObject::FindWithTag(ManageCameraController::kCameraTag), nullptr);
    EXPECT_EQ(Customers(), 0u);

    // Twice within one frame, and the lobby's own ShowMainScene event: no mall.
    change->ChangeScene();
    // The second call takes back the first before a frame has passed. The three frames below give
    // a late entry the time to show itself as customers.
    change->ChangeScene();
    EventMgr::Tigger(GameEvent::ShowMainScene);
    Frames(3);
    EXPECT_FALSE(tools.isManagementScene);
    EXPECT_EQ(Customers(), 0u);
}

TEST_F(ManagementScene, OneFingerDragsTheCameraRigTwoMoveNothing) {
    auto* camera = Place<Camera>(TownTemplatePaths::MallCamera);
    ASSERT_NE(camera, nullptr);
    auto* drag = GameObject::Create("Surface")->AddComponent<ManageCameraController>();
    Transform* rig = camera->transform()->parent();
    // Plays a whole drag in one go by calling the handlers directly. The injected touches are
    // separate from it and set the finger count, so the same drag can be tried with two fingers
    // and with one.
    auto dragBy = [&](Vector2 from, Vector2 to) {
        ui::PointerEventData data;
        data.position = from;
        drag->OnBeginDrag(data);
        data.position = to;
        drag->OnDrag(data);
        drag->OnEndDrag(data);
    };
    InputInjector::TouchBegin(0, {300, 300});
    InputInjector::TouchBegin(1, {600, 600});
    // Injected touches show in Input only after a frame, so the count is asserted before the drag
    // relies on it.
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    dragBy({300, 300}, {400, 500});
    EXPECT_EQ(rig->position(), Vector3::zero);
    InputInjector::TouchEnd(1);
    Frames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    dragBy({300, 300}, {400, 500});
    EXPECT_NE(rig->position(), Vector3::zero);
    // The rig slides over the ground: the drag changes x or z, and the height stays 0.
    EXPECT_FLOAT_EQ(rig->position().y, 0);
    InputInjector::TouchEnd(0);
}

TEST_F(ManagementScene, ACustomerWalksItsPointsThenReportsOnce) {
    auto* customer = Place<CustomerController>(TownTemplatePaths::MallCustomer);
    ASSERT_NE(customer, nullptr);
    customer->customerName = "walker";
    // Puts a recorder in place of the global Lua function that a finished customer reports to. It
    // has to stand before the walk starts, or the report would miss it.
    LuaTools::Instance().DoString(
        "finishedCalls = {} function CheckFinished(name) finishedCalls[#finishedCalls + 1] = name end");
    int reached = 0;
    customer->ReachTarget = [&] { ++reached; };
    const std::vector<Vector3> points{{10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    customer->SetTargetPosition(points);
    // Smallest distance seen to each point, starting far above any real one so that the first
    // frame replaces it.
    std::vector<float> closest(points.size(), 1e9f);
    // Runs all 1200 frames without stopping at the arrival, so a second report after the end of
    // the route would be counted too.
    for (int i = 0; i < 60 * 20; ++i) {
        Frame();
        for (size_t p = 0; p < points.size(); ++p)
            closest[p] =
                std::min(closest[p], Vector3::Distance(customer->transform()->position(), points[p]));
    }
    // Shows that the walk came within `hole` of each point, corners included; the order of the
    // points is not checked.
    for (float d : closest)
        EXPECT_LT(d, customer->hole);
    // The callback comes once for the whole route of three points, not once per point.
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(customer->isFinished);
    // Joins the number of reports and the first name into one string, so a single read checks
    // both.
    LuaTools::Instance().DoString("finishedText = #finishedCalls .. ':' .. tostring(finishedCalls[1])");
    EXPECT_EQ(LuaTools::Instance().Global().Get<std::string>("finishedText"), "1:walker");
}

TEST_F(ManagementScene, AnInteractionStopEndsAfterItsTimeAwayFromItsTarget) {
    auto* customer = Place<CustomerController>(TownTemplatePaths::MallCustomer);
    GameObject* bench = GameObject::Create("Bench");
    // The bench is far from the stop's target at (2, 0, 0), so the stop cannot end by the customer
    // standing at that target.
    bench->transform()->SetPosition({50, 0, 50});
    CustomerControllerData sit;
    sit.target = {2, 0, 0};
    sit.mode = CustomerControllerPosMode::Interaction;
    sit.time = 1;
    sit.transformContainer = bench->transform();
    CustomerControllerData next;
    next.target = {5, 0, 0};
    next.mode = CustomerControllerPosMode::Wait;
    next.time = 0.5f;
    int reached = 0;
    customer->ReachTarget = [&] { ++reached; };
    // The queue takes the records in reverse: the stop at the bench comes first.
    customer->SetInteractionData({next, sit});
    // A few frames are enough for the customer to become a child of the bench.
    Frames(5);
    EXPECT_EQ(customer->transform()->parent(), bench->transform());
    // Still short of the stop's 1 s; the further 0.5 s below goes past it, and the customer is
    // released from the bench.
    Seconds(0.8);
    EXPECT_EQ(customer->transform()->parent(), bench->transform());
    Seconds(0.5);
    EXPECT_EQ(customer->transform()->parent(), nullptr);
    EXPECT_EQ(reached, 1);
    ASSERT_TRUE(customer->currentData);
    EXPECT_EQ(customer->currentData->mode, CustomerControllerPosMode::Wait);
    // Long enough for the way to (5, 0, 0) and the 0.5 s wait there.
    Seconds(4);
    EXPECT_TRUE(customer->isFinished);
    EXPECT_LT(Vector3::Distance(customer->transform()->position(), next.target), customer->hole);
}

}  // namespace
}  // namespace townstest
