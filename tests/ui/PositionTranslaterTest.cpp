#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"
#include "ui/PositionTranslater.h"

namespace {

class PositionTranslaterTest : public test::EngineTest {
  protected:
    engine::Camera* MakeCamera(engine::Vector3 position, engine::Vector3 euler) {
        auto* go = engine::GameObject::Create("camera");
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(engine::Quaternion::Euler(euler));
        auto* camera = go->AddComponent<engine::Camera>();
        camera->orthographic = true;
        return camera;
    }
};

TEST_F(PositionTranslaterTest, APointKeepsItsScreenPlaceAcrossCameras) {
    auto* table = MakeCamera({0, 50, 0}, {90, 0, 0});
    auto* ui = MakeCamera({100, 0, -10}, {0, 0, 0});
    PositionTranslater translater;
    // The table camera's centre lands on the UI camera's centre, at depth 0.
    EXPECT_EQ(translater.CalculateWorldPosition(table, {0, 0, 0}, ui), engine::Vector3(100, 0, -10));
    // A point right of centre on the table stays right of centre for the UI camera.
    engine::Vector3 right = translater.CalculateWorldPosition(table, {3, 0, 0}, ui);
    EXPECT_GT(right.x, 100.0f);
    EXPECT_NEAR(right.y, 0.0f, 1e-3);
}

}  // namespace
