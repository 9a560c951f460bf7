#pragma once
// The AI's obstruction test: a swept ball stood in for by three parallel rays, one through the
// centre and one on each side at ballSize, cast against the physics scene. Every ray and sphere
// overlap the AI makes is counted, so that a decision's cost can be measured.
#include <cstdint>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

enum class RaycastType { None = 0, Main = 1, Assist = 2, Ball = 3 };

class RaycsatTools {
  public:
    struct Counts {
        int64_t rays = 0;
        int64_t overlaps = 0;
    };

    // The first hit of the centre ray, else of the side rays; a ball hit is class Ball.
    static bool RaycsatSphere(const engine::Vector3& center, const engine::Vector3& targetPos, float ballSize,
                              int mask, float direction, RaycastType& type, engine::RaycastHit& mainHitInfo);
    // As above without the hit; the centre ray meeting a pocket trigger also counts as Ball.
    static bool RaycsatSphere(const engine::Vector3& center, const engine::Vector3& targetPos, float ballSize,
                              int mask, float direction, RaycastType& type);
    static bool RaycsatSphere(const engine::Vector3& center, const engine::Vector3& targetPos, float ballSize,
                              int mask, float direction);
    // Every hit of the three rays (centre, plus side, minus side), drawn as debug lines.
    static void RaycsatSphere(const engine::Vector3& startPos, const engine::Vector3& direction,
                              float ballSize, int mask, float distance,
                              std::vector<engine::RaycastHit>& mainInfos,
                              std::vector<engine::RaycastHit>& f1Infos,
                              std::vector<engine::RaycastHit>& f2Infos);

    // Whether any collider of mask overlaps the sphere (counted like the rays).
    static bool Overlaps(const engine::Vector3& center, float radius, int mask);

    static Counts counts;

  private:
    static engine::Vector3 Side(const engine::Vector3& dir);
    static bool Ray(const engine::Vector3& from, const engine::Vector3& dir, float length, int mask,
                    engine::RaycastHit& hit);
};
