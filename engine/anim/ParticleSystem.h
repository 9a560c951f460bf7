#pragma once
// A particle system simulated on the CPU without drawing: particles are emitted over time and in
// bursts from a shape, move with their velocity (and gravity), and die at the end of their life.
// Code may read and write the live particles (GetParticles / SetParticles), as effects that pull
// particles towards a target do.
//
// Stepped once per frame after the routines and timed calls (FramePhase::Tweens) while enabled on
// an active object. With playOnAwake it plays whenever it is enabled; disabling it stops and
// clears it. A non-looping system stops emitting after `duration` and stops playing once its last
// particle is gone.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/math/Math.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Circle, Box };

class ParticleSystem : public Behaviour {
  public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float remainingLifetime = 0;
        float startLifetime = 0;
        float startSize = 1;
        Color startColor = Color::white;
        float rotation = 0;  // degrees
        uint32_t randomSeed = 0;
    };

    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        Color startColor = Color::white;
        float gravityModifier = 0;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
    };

    struct Burst {
        float time = 0;
        int count = 30;
        int cycleCount = 1;
        float repeatInterval = 0.01f;
    };

    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
        int burstCount() const { return static_cast<int>(bursts.size()); }
        void SetBursts(std::vector<Burst> value) { bursts = std::move(value); }
    };

    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;
        float angle = 25;              // cone half-angle in degrees
        Vector3 scale = Vector3::one;  // box size
    };

    // Colliders that particles report entering (no physics runs here: the list is for the code that
    // sets it up and reads it back).
    struct TriggerModule {
        bool enabled = false;
        void SetCollider(int index, Component* collider);
        Component* GetCollider(int index) const;
        int colliderCount() const { return static_cast<int>(colliders.size()); }
        std::vector<Ref<Component>> colliders;
    };

    ParticleSystem() = default;
    // A copy has the settings, not the particles or the play state.
    ParticleSystem(const ParticleSystem& other);

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    TriggerModule trigger;
    uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;

    // withChildren: the particle systems of the child objects too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (also while stopped).
    void Emit(int count);
    // Advances by `seconds` at once (from the start when restart), then pauses.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    // Playing: emitting, or its last particles still alive after a Stop (not while paused).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current loop.
    float time() const { return static_cast<float>(time_); }

    // Copies the live particles into `out` (resized to their number) and returns their number.
    int GetParticles(std::vector<Particle>& out) const;
    // Copies up to `capacity` live particles into `buffer`; returns how many.
    int GetParticles(Particle* buffer, int capacity) const;
    // Replaces the live particles with the first `size` of `particles` (-1: all of them); those
    // with no lifetime left are dropped.
    void SetParticles(const std::vector<Particle>& particles, int size = -1);

    // One step of `deltaTime` seconds before the simulation speed; the frame loop calls this.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void EmitOne();
    void EmitMany(int count);
    void Restart();
    void Simulate(double dt);
    RandomGenerator& Rng();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    double time_ = 0;
    double delayLeft_ = 0;
    double emitCarry_ = 0;
    std::vector<int> burstsDone_;
    RandomGenerator rng_;
    bool seeded_ = false;
};

}  // namespace engine
