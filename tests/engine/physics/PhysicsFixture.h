/*
 * Builds a small billiards world out of engine objects and records the callbacks it produces, so
 * that a test can push balls, advance time and check the outcome. A test normally builds the
 * table, adds balls and logs, sets velocities and then steps. Time moves through Steps, which runs
 * frames of one fixed length, and the logs fill up meanwhile. The functions hand out plain
 * pointers to objects in the current runtime, so a test that replaces the runtime has to build
 * everything again.
 */
#pragma once
// A billiards table for physics tests: a flat box cloth with its top at y = 0, four box cushions
// whose inner faces are the lines x = +-15 and z = +-7.5, and balls of radius 0.5 resting on it.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace test {

// Writes down every physics callback its object receives.
class ContactLog : public engine::Behaviour {
  public:
    // The collision is filled for collision events and left default for trigger events. The name
    // is a copy, so it can be read after the other object is gone.
    struct Entry {
        std::string kind;
        std::string other;
        engine::Collision collision;
    };
    std::vector<Entry> entries;

    // Leaving out the name counts events with any object. After entering Cloth and Target,
    // Count("CollisionEnter") is 2 and with "Cloth" it is 1. A misspelt kind gives 0, not an
    // error.
    int Count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (const Entry& e : entries)
            if (e.kind == kind && (other.empty() || e.other == other)) ++n;
        return n;
    }
    // Returns the earliest match, or null if there is none. The pointer leads into entries, so the
    // next recorded event may invalidate it.
    const Entry* First(const std::string& kind, const std::string& other = "") const {
        for (const Entry& e : entries)
            if (e.kind == kind && (other.empty() || e.other == other)) return &e;
        return nullptr;
    }

    void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter(engine::Collider* other) override {
        entries.push_back({"TriggerEnter", Name(other), {}});
    }
    void OnTriggerStay(engine::Collider* other) override {
        entries.push_back({"TriggerStay", Name(other), {}});
    }
    void OnTriggerExit(engine::Collider* other) override {
        entries.push_back({"TriggerExit", Name(other), {}});
    }

  private:
    void Add(const char* kind, const engine::Collision& c) {
        entries.push_back({kind, c.gameObject()->name(), c});
    }
    // Names the collider's own object: a child collider is logged under the child's name, not that
    // of its body.
    static std::string Name(engine::Collider* c) { return c->gameObject()->name(); }
};

class PhysicsTest : public EngineTest {
  protected:
    static constexpr int kBallLayer = 9;
    static constexpr int kPottedLayer = 10;
    static constexpr int kClothLayer = 12;
    static constexpr int kPocketLayer = 8;
    // Seconds per step, so 50 steps make one second.
    static constexpr float kStep = 0.02f;

    engine::GameObject* MakeBox(const std::string& name, const engine::Vector3& center,
                                const engine::Vector3& size, int layer = 0, const std::string& tag = "Edge") {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(center);
        go->SetLayer(layer);
        go->SetTag(tag);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        // Every box starts with the cushion material; callers that need another one replace it
        // afterwards, as BuildTable does for the cloth.
        box->SetSharedMaterial(cushionMaterial);
        return go;
    }

    engine::GameObject* MakeTrigger(const std::string& name, const engine::Vector3& center,
                                    const engine::Vector3& size, int layer = kPocketLayer) {
        auto* go = MakeBox(name, center, size, layer, "Bag");
        go->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        return go;
    }

    void BuildTable() {
        cloth = MakeBox("Cloth", {0, -0.5f, 0}, {40, 1, 25}, kClothLayer, "TableBottom");
        cloth->GetComponent<engine::BoxCollider>()->SetSharedMaterial(clothMaterial);
        // The inner face is at 15.5 - 0.5 = 15. The side cushions reach z = +-8.5 and the long
        // ones x = +-16, so they overlap at the corners and leave no gap.
        MakeBox("Right", {15.5f, 0.5f, 0}, {1, 1, 17});
        MakeBox("Left", {-15.5f, 0.5f, 0}, {1, 1, 17});
        MakeBox("Top", {0, 0.5f, 8}, {32, 1, 1});
        MakeBox("Bottom", {0, 0.5f, -8}, {32, 1, 1});
    }

    engine::Rigidbody* MakeBall(const std::string& name, const engine::Vector3& position,
                                int layer = kBallLayer) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        go->SetTag("Ball");
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetSharedMaterial(ballMaterial);
        auto* body = go->AddComponent<engine::Rigidbody>();
        // Keeps the ball level at the height it was given, so it neither drops nor hops. Tests in
        // which a ball falls have to release this first.
        body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        body->SetDrag(0.3f);
        body->SetAngularDrag(0.3f);
        body->SetMaxAngularVelocity(100);
        return body;
    }

    // Fifteen balls in a triangle with its apex at x = 4, and the cue ball at x = -8.
    std::vector<engine::Rigidbody*> MakeRack() {
        std::vector<engine::Rigidbody*> balls;
        balls.push_back(MakeBall("Ball0", {-8, 0.5f, 0}));
        // Slightly more than the diameter of 1, so neighbours start 0.005 apart instead of
        // touching.
        const float gap = 1.005f;
        int n = 1;
        // Rows lie gap * sqrt(3) / 2 apart and shift by half a gap, which puts neighbours in
        // adjacent rows exactly one gap apart. Row 1 has x = 4.870 and z = -0.5025 and 0.5025.
        for (int row = 0; row < 5; ++row)
            for (int i = 0; i <= row; ++i)
                balls.push_back(MakeBall("Ball" + std::to_string(n++),
                                         {4 + row * gap * 0.8660254f, 0.5f, (i - row * 0.5f) * gap}));
        return balls;
    }

    // One fixed step per frame.
    void Steps(int count) { Frames(count, kStep); }
    // Steps until every ball sleeps (at most `limit` steps); returns the steps taken.
    int StepUntilRest(const std::vector<engine::Rigidbody*>& balls, int limit) {
        // Checks before stepping, so balls already asleep give 0. Balls that fall asleep in the
        // very last step still give the limit, as no check follows it.
        for (int step = 0; step < limit; ++step) {
            bool resting = true;
            for (auto* b : balls)
                resting = resting && b->IsSleeping();
            if (resting) return step;
            Steps(1);
        }
        return limit;
    }

    static std::shared_ptr<engine::PhysicMaterial> Material(const std::string& name, float bounce,
                                                            float friction) {
        auto m = std::make_shared<engine::PhysicMaterial>(name);
        m->bounciness = bounce;
        m->dynamicFriction = friction;
        m->staticFriction = friction;
        m->bounceCombine = engine::PhysicMaterialCombine::Maximum;
        m->frictionCombine = engine::PhysicMaterialCombine::Minimum;
        return m;
    }

    // Bounce combines by maximum and friction by minimum. Ball on ball or cushion bounces with
    // 0.95, ball on cushion has friction 0, and ball on cloth has friction 0.05.
    std::shared_ptr<engine::PhysicMaterial> ballMaterial = Material("Ball", 0.95f, 0.05f);
    std::shared_ptr<engine::PhysicMaterial> cushionMaterial = Material("Cushion", 0.8f, 0.0f);
    std::shared_ptr<engine::PhysicMaterial> clothMaterial = Material("Cloth", 0.0f, 0.2f);
    // Null until BuildTable has run.
    engine::GameObject* cloth = nullptr;
};

}  // namespace test
