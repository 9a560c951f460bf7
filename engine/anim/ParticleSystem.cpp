/*
 * Simulates particles in steps: the private Simulate ages and moves the live ones, then emits new
 * ones along the system's clock. Advance feeds it frame time, and the public Simulate feeds it a
 * longer span in small chunks. Three flags steer it: playing_ lasts until the final particle is
 * gone, emitting_ lets the clock run and emit, and paused_ freezes everything. Enabling registers
 * the system with AnimationSystem, and disabling clears and removes it.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Keeps every loop longer than zero; with a duration of 0 the emission loop of a looping system
// would never use up its step.
constexpr double kMinDuration = 1e-4;
// New particles start at full life at the end of a step, so one big step would bunch them
// together. One second is cut into about 50 chunks.
constexpr double kSimulateChunk = 0.02;

}  // namespace

void ParticleSystem::TriggerModule::SetCollider(int index, Component* collider) {
    if (index < 0 || index > 63) {
        Log::Errorf("ParticleSystem trigger: collider index {} is outside 0..63", index);
        return;
    }
    // Growing the list fills gaps with default refs: setting index 3 on an empty list gives a
    // colliderCount of 4.
    if (static_cast<size_t>(index) >= colliders.size()) colliders.resize(static_cast<size_t>(index) + 1);
    colliders[static_cast<size_t>(index)] = Ref<Component>(collider);
}

Component* ParticleSystem::TriggerModule::GetCollider(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= colliders.size()) return nullptr;
    return colliders[static_cast<size_t>(index)].Get();
}

// Members not listed start from their defaults, seeded_ included, so the copy seeds its own
// generator at its first draw.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      trigger(other.trigger),
      randomSeed(other.randomSeed),
      useAutoRandomSeed(other.useAutoRandomSeed) {}

// Seeds at the first draw, so a randomSeed set after construction still counts. A later change has
// no effect until Restart clears seeded_.
RandomGenerator& ParticleSystem::Rng() {
    if (!seeded_) {
        rng_.Seed(useAutoRandomSeed ? static_cast<uint64_t>(GetInstanceID()) : randomSeed);
        seeded_ = true;
    }
    return rng_;
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Rewinds the clock, delay and burst counters but leaves live particles and the play flags to the
// caller.
void ParticleSystem::Restart() {
    time_ = 0;
    delayLeft_ = std::max(0.0f, main.startDelay);
    emitCarry_ = 0;
    burstsDone_.assign(emission.bursts.size(), 0);
    // A fixed seed replays the same sequence after each restart; an automatic one carries on with
    // its sequence.
    if (!useAutoRandomSeed) seeded_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Targets(withChildren)) {
        // A paused system resumes where it was, including after the public Simulate. One still
        // emitting is left alone, and one that is stopped or fading out restarts with its old
        // particles kept.
        if (s->paused_) {
            s->paused_ = false;
        } else if (!s->playing_ || !s->emitting_) {
            s->Restart();
        }
        s->playing_ = true;
        s->emitting_ = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* s : Targets(withChildren)) {
        s->emitting_ = false;
        s->paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->particles_.clear();
        // With particles left, playing_ stays set and the private Simulate clears it when the last
        // one dies.
        if (s->particles_.empty()) s->playing_ = false;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* s : Targets(withChildren))
        if (s->playing_) s->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Targets(withChildren)) {
        s->particles_.clear();
        if (!s->emitting_) s->playing_ = false;
    }
}

// Ignores the play state, delay and rate, but maxParticles still applies. Particles emitted while
// stopped age and move as usual.
void ParticleSystem::Emit(int count) {
    EmitMany(count);
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    // Negative and non-finite times count as 0; with restart that leaves the system rewound and
    // paused at its start.
    double total = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    for (ParticleSystem* s : Targets(withChildren)) {
        if (restart) {
            s->particles_.clear();
            s->Restart();
            s->emitting_ = true;
        }
        s->playing_ = true;
        // The step below returns at once while paused, so the flag is lifted for the loop and set
        // again after it.
        s->paused_ = false;
        // For 0.05 seconds the steps are 0.02, 0.02 and 0.01. The double argument selects the
        // private overload.
        for (double left = total; left > 0; left -= kSimulateChunk)
            s->Simulate(std::min(left, kSimulateChunk));
        s->paused_ = true;
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

int ParticleSystem::GetParticles(Particle* buffer, int capacity) const {
    if (!buffer || capacity <= 0) return 0;
    const int n = std::min(capacity, particleCount());
    std::copy_n(particles_.begin(), n, buffer);
    return n;
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
    const size_t n = size < 0 ? particles.size() : std::min(particles.size(), static_cast<size_t>(size));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
    // Dead particles go before the limit is applied, so they take no places from live ones. The
    // negated test also drops NaN lifetimes.
    std::erase_if(particles_, [](const Particle& p) { return !(p.remainingLifetime > 0); });
    if (particles_.size() > static_cast<size_t>(std::max(0, main.maxParticles)))
        particles_.resize(static_cast<size_t>(std::max(0, main.maxParticles)));
}

void ParticleSystem::EmitMany(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit the request is dropped, not postponed.
    if (particleCount() >= main.maxParticles) return;
    RandomGenerator& rng = Rng();
    Vector3 position = Vector3::zero;
    Vector3 direction = Vector3::forward;
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                Vector3 d(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
                // A point too close to the centre has no dependable direction, so forward replaces
                // it.
                d = d.sqrMagnitude() > 1e-6f ? d.normalized() : Vector3::forward;
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere) d.z = std::abs(d.z);
                direction = d;
                position = d * (shape.radius * rng.Value());
                break;
            }
            case ParticleSystemShapeType::Cone: {
                RandomPoint2 p = rng.InsideUnitCircle();
                // One disc point sets both the start and the tilt: the centre flies straight ahead
                // and the rim leans out by the full angle. At 25 degrees a rim point (1, 0) gives
                // the direction (0.42, 0, 0.91).
                const float spread = std::sin(shape.angle * Mathf::Deg2Rad);
                position = Vector3(p.x * shape.radius, p.y * shape.radius, 0);
                direction =
                    Vector3(p.x * spread, p.y * spread, std::cos(shape.angle * Mathf::Deg2Rad)).normalized();
                break;
            }
            case ParticleSystemShapeType::Circle: {
                const float theta = rng.Range(0.0f, 2 * Mathf::PI);
                direction = Vector3(std::cos(theta), std::sin(theta), 0);
                position = direction * (shape.radius * rng.Value());
                break;
            }
            case ParticleSystemShapeType::Box:
                position =
                    Vector3(rng.Range(-0.5f, 0.5f) * shape.scale.x, rng.Range(-0.5f, 0.5f) * shape.scale.y,
                            rng.Range(-0.5f, 0.5f) * shape.scale.z);
                break;
        }
    }
    Particle particle;
    particle.position = position;
    particle.velocity = direction * main.startSpeed;
    // World particles are converted once, at birth, so later movement of the object does not carry
    // them along.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && gameObject()) {
        particle.position = transform()->TransformPoint(position);
        particle.velocity = transform()->TransformDirection(particle.velocity);
    }
    particle.startLifetime = particle.remainingLifetime = main.startLifetime;
    particle.startSize = main.startSize;
    particle.startColor = main.startColor;
    particle.randomSeed = rng.NextUInt();
    if (particle.remainingLifetime > 0) particles_.push_back(particle);
}

void ParticleSystem::Simulate(double dt) {
    if (paused_ || !(dt > 0)) return;
    // A negative speed counts as 0, which freezes the particles and the clock.
    dt *= std::max(0.0f, main.simulationSpeed);
    const float step = static_cast<float>(dt);
    for (Particle& p : particles_)
        p.remainingLifetime -= step;
    std::erase_if(particles_, [](const Particle& p) { return !(p.remainingLifetime > 0); });
    const Vector3 gravity = Vector3(0, -9.81f, 0) * main.gravityModifier;
    for (Particle& p : particles_) {
        // Velocity is updated before position: with gravityModifier 1, a particle at rest and a
        // step of 0.1, it becomes -0.981 and the particle drops 0.0981. Gravity follows the y axis
        // of the simulation space.
        p.velocity += gravity * step;
        p.position += p.velocity * step;
    }

    if (playing_ && emitting_) {
        double left = dt;
        if (delayLeft_ > 0) {
            delayLeft_ -= left;
            // Time beyond the delay is still used for emission: a delay of 0.01 in a step of 0.02
            // leaves 0.01. Later loops have no delay.
            left = delayLeft_ < 0 ? -delayLeft_ : 0;
            delayLeft_ = std::max(0.0, delayLeft_);
        }
        const double duration = std::max(kMinDuration, static_cast<double>(main.duration));
        // If the number of bursts changed during play, the counters start afresh so that each
        // burst has one.
        if (burstsDone_.size() != emission.bursts.size()) burstsDone_.assign(emission.bursts.size(), 0);
        while (left > 0 && emitting_) {
            // Splits the step at the loop's end: with duration 1, time 0.9 and 0.25 left, the
            // parts are 0.1 and 0.15.
            const double part = std::min(left, duration - time_);
            const double to = time_ + part;
            const bool loopEnds = to >= duration - 1e-9;
            if (emission.enabled) {
                // The fraction carries over between steps and loops: at rate 10 and steps of
                // 0.016, each adds 0.16, and the seventh reaches 1.12, emits one and keeps 0.12.
                emitCarry_ += std::max(0.0f, emission.rateOverTime) * part;
                const int count = static_cast<int>(std::floor(emitCarry_));
                emitCarry_ -= count;
                EmitMany(count);
                for (size_t i = 0; i < emission.bursts.size(); ++i) {
                    const Burst& b = emission.bursts[i];
                    while (burstsDone_[i] < std::max(1, b.cycleCount)) {
                        const double at = b.time + burstsDone_[i] * std::max(0.0f, b.repeatInterval);
                        // A burst due exactly at the end of this part waits for the next, except
                        // at the loop's end, where no later part of this loop could fire it.
                        if (at > to || (at == to && !loopEnds)) break;
                        ++burstsDone_[i];
                        EmitMany(b.count);
                    }
                }
            }
            time_ = to;
            left -= part;
            if (loopEnds) {
                if (main.loop) {
                    time_ = 0;
                    burstsDone_.assign(emission.bursts.size(), 0);
                } else {
                    time_ = duration;
                    emitting_ = false;
                }
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Advance(float deltaTime) {
    // The value must be a double: a float would call the public Simulate, which restarts and
    // pauses.
    Simulate(std::isfinite(deltaTime) ? static_cast<double>(deltaTime) : 0.0);
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Current().Add(this);
    // Starts only this system; the child systems follow their own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    if (auto* system = AnimationSystem::Find()) system->Remove(this);
}

// Unlike OnDisable, this only unregisters, leaving particles and flags as they are.
void ParticleSystem::OnDestroy() {
    if (auto* system = AnimationSystem::Find()) system->Remove(this);
}

}  // namespace engine
