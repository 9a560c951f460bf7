/*
 * Checks the particle system by stepping it through frames of fixed length and comparing particle
 * counts, motion and play state with values worked out by hand. A system starts playing when its
 * object becomes active, so the tests add it to an inactive object, set it up and only then
 * activate it. Particles come from a rate over time, from timed bursts or from a direct Emit call.
 * They are read by copying them into a vector and changed by writing that vector back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Particles : public test::EngineTest {
  protected:
    // A system that is set up before it first plays (added to an inactive object).
    ParticleSystem* Make(bool activate = true) {
        // Must come before AddComponent: on an active object the system would begin to play with
        // its default settings.
        holder->SetActive(false);
        auto* ps = holder->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 1.0f;
        ps->main.startSpeed = 2.0f;
        ps->emission.rateOverTime = 10;
        // Passing false leaves the object inactive, so the caller can change more settings and
        // activate it afterwards.
        if (activate) holder->SetActive(true);
        return ps;
    }

    GameObject* holder = GameObject::Create("effect");
};

TEST_F(Particles, EmitsOverTimeAndParticlesDieAtTheEndOfTheirLife) {
    ParticleSystem* ps = Make(false);
    // Slightly under a second, so that a particle is clearly dead when the tenth one after it
    // appears; at exactly 1.0 the count would hang on rounding.
    ps->main.startLifetime = 0.98f;
    holder->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());  // play on awake
    // Half a second at ten per second gives five particles, none old enough to die.
    Frames(10, 0.05);
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(30, 0.05);
    EXPECT_EQ(ps->particleCount(), 10);  // one second of life at ten per second
    std::vector<ParticleSystem::Particle> live;
    ASSERT_EQ(ps->GetParticles(live), 10);
    for (const auto& p : live) {
        EXPECT_NEAR(p.velocity.magnitude(), 2.0f, 1e-4f);
        EXPECT_GT(p.remainingLifetime, 0.0f);
        EXPECT_LE(p.remainingLifetime, 1.0f);
    }
}

TEST_F(Particles, BurstsAMaximumAndANonLoopingEnd) {
    ParticleSystem* ps = Make(false);
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.maxParticles = 25;
    ps->emission.rateOverTime = 0;
    // Each burst is a time and a number of particles.
    ps->emission.bursts = {{0.0f, 20}, {0.2f, 10}};
    holder->SetActive(true);
    Frame(0.1);
    EXPECT_EQ(ps->particleCount(), 20);
    // The time is now 0.25, past the second burst: 20 + 10 would be 30, but the maximum is 25.
    Frame(0.15);
    EXPECT_EQ(ps->particleCount(), 25);  // capped
    // At 0.65 the duration of 0.5 is over, so emission has ended, while the oldest particles have
    // lived 0.65 of their one second.
    Frame(0.4);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // its particles still live
    // At 1.35 the burst from 0.2 has died as well, and a system that neither emits nor has
    // particles counts as stopped.
    Frame(0.7);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, ParticlesCanBeReadMovedAndWrittenBack) {
    ParticleSystem* ps = Make(false);
    // With no emission over time, the three particles from Emit are the only ones, so the counts
    // are exact.
    ps->emission.rateOverTime = 0;
    holder->SetActive(true);
    ps->Emit(3);
    std::vector<ParticleSystem::Particle> buffer;
    ps->GetParticles(buffer);
    const Vector3 target(0, 10, 0);
    for (auto& p : buffer) {
        p.position = target;
        p.velocity = Vector3::zero;
    }
    buffer[2].remainingLifetime = 0;  // dropped when written back
    // The system takes over the edited buffer; the number says how many of its entries to use.
    ps->SetParticles(buffer, 3);
    Frame(0.1);
    ps->GetParticles(buffer);
    ASSERT_EQ(buffer.size(), 2u);
    // The velocity was written back as zero, so the step leaves the particle exactly on the
    // target.
    EXPECT_EQ(buffer[0].position, target);
}

TEST_F(Particles, GravityStopPauseClearAndDisable) {
    ParticleSystem* ps = Make(false);
    ps->main.gravityModifier = 1;
    // With no start speed the velocity comes from gravity alone: 9.81 * 0.5 s = 4.905 downwards.
    ps->main.startSpeed = 0;
    ps->emission.rateOverTime = 0;
    holder->SetActive(true);
    ps->Emit(1);
    Frame(0.5);
    std::vector<ParticleSystem::Particle> live;
    ps->GetParticles(live);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NEAR(live[0].velocity.y, -4.905f, 1e-3f);

    ps->Pause();
    // Time passes, but a paused system must not add to the fall.
    Frame(0.2);
    ps->GetParticles(live);
    EXPECT_NEAR(live[0].velocity.y, -4.905f, 1e-3f);
    EXPECT_TRUE(ps->isPaused());
    ps->Play();
    // Stop ends the emission only; the living particle stays until Clear removes it.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 1);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    ps->Emit(4);
    holder->SetActive(false);  // stops and clears
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, WorldSpaceAndChildrenAndTheTriggerList) {
    holder->transform()->SetPosition(Vector3(5, 0, 0));
    ParticleSystem* ps = Make(false);
    // Positions are then read in world coordinates, so a new particle is at the holder's (5, 0, 0)
    // and not at the origin.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // Without a shape, particles start at the object's position and fly along +z at the start
    // speed of 2.
    ps->shape.enabled = false;
    ps->main.playOnAwake = false;
    GameObject* child = GameObject::Create("sparks");
    child->transform()->SetParent(holder->transform());
    auto* inner = child->AddComponent<ParticleSystem>();
    inner->main.playOnAwake = false;
    holder->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    // Play on the parent also starts the system on its child, which does not play on awake either.
    ps->Play();
    EXPECT_TRUE(inner->isPlaying());
    ps->Emit(1);
    std::vector<ParticleSystem::Particle> live;
    ps->GetParticles(live);
    EXPECT_EQ(live[0].position, Vector3(5, 0, 0));
    EXPECT_EQ(live[0].velocity, Vector3(0, 0, 2));

    ps->trigger.SetCollider(0, child->transform());
    EXPECT_EQ(ps->trigger.GetCollider(0), child->transform());
    // A slot that was never set reads as null.
    EXPECT_EQ(ps->trigger.GetCollider(3), nullptr);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    auto emit = [this](uint32_t seed) {
        GameObject* go = GameObject::Create("seeded");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        // The fixed seed counts only when automatic seeding is off, and both are set before the
        // object is activated.
        ps->useAutoRandomSeed = false;
        ps->randomSeed = seed;
        ps->shape.shapeType = ParticleSystemShapeType::Sphere;
        go->SetActive(true);
        // Advances the system by half a second directly, without running any frames.
        ps->Simulate(0.5f);
        std::vector<ParticleSystem::Particle> live;
        ps->GetParticles(live);
        return live;
    };
    auto a = emit(7), b = emit(7);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_TRUE(emit(8)[0].position != a[0].position);
}

}  // namespace
