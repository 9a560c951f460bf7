/*
 * Works out the shots that one object ball offers: straight into a pocket, with the cue ball in
 * hand, banked off a cushion, kicked off a cushion, or just a legal touch. CalDirectPoints finds
 * the cue ball's contact position for each open pocket, and the direct, free-ball and kick
 * searches choose among these by cost, the lowest winning. CalDirectDir starts a fresh round and
 * sets isClickable, which CalTurnTheBag reads, so it has to run first. Cushion planes and the cue
 * ball's mirror images come from the shared service, and kMaxCost in a result means no shot was
 * found.
 */
#include "ai/player/AIBallCounter.h"

#include "ai/player/AllAIBallCounter.h"
#include "ai/player/RaycsatTools.h"
#include "data/config/Constances.h"

using engine::RaycastHit;
using engine::Vector3;

namespace {

constexpr float kRadius = 0.5f;
constexpr float kDiameter = 1.0f;
constexpr int kMaskBall = Constances::MaskBall;
constexpr int kMaskBallAndEdge = Constances::MaskBallAndEdge;
constexpr int kMaskBallAndEdgeAndHole = Constances::MaskBallAndEdgeAndHole;
// The thinnest cut the AI plays: 60 degrees between the cue ball's and the object ball's travel.
constexpr float kMinCut = 0.5f;

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

// Height is dropped before normalizing, so directions and their dot products lie in the plane of
// the table.
Vector3 FlatDir(const Vector3& v) {
    return Flat(v).normalized();
}

}  // namespace

// The pocket list and the service are held by pointer and must outlive this object. A null list
// yields no pocket points; a null service turns off the aiming scatter and all cushion shots.
AIBallCounter::AIBallCounter(const Vector3& ballPos, const std::vector<Vector3>* holsPoses,
                             AllAIBallCounter* service)
    : ballPos(ballPos), holsPoses(holsPoses), service(service) {}

void AIBallCounter::CalDirectPoints(bool isFreeBall, bool ignoreCenter) {
    // The points are computed once per round. CalDirectDir and CalFreeBall clear the flag to force
    // new ones, whereas GetHookBall takes whatever the round already holds.
    if (isOneRound) return;
    isOneRound = true;
    hole2TragetballDirs.clear();
    hole2TargetballDistances.clear();
    directPoints.clear();
    if (!holsPoses) return;
    for (size_t k = 0; k < holsPoses->size(); ++k) {
        if (ignoreCenter && (k == 1 || k == 4)) continue;
        const Vector3& hole = (*holsPoses)[k];
        Vector3 aim = hole;
        const float toHole = Vector3::Distance(ballPos, hole);
        // Long ordinary shots get a random aiming error, while free balls and short shots aim
        // exactly at the pocket. With a directHoleRange of 0.2 the aim moves by 0.1 to 0.3 in x
        // and 0 to 0.2 in z. Each such pocket uses two random draws, x first.
        if (!isFreeBall && toHole > directPreciseDistance && service) {
            const float x = service->random.Range(0.5f, 1.5f) * directHoleRange;
            const float z = service->random.Range(0.0f, 1.0f) * directHoleRange;
            aim += Vector3(x, 0, z);
        }
        RaycastType type;
        RaycsatTools::RaycsatSphere(ballPos, aim, kRadius, kMaskBallAndEdge, toHole, type);
        // Meeting nothing, or only an Assist surface, leaves the pocket open; any other hit drops
        // it.
        if (type != RaycastType::None && type != RaycastType::Assist) continue;
        const Vector3 d = FlatDir(ballPos - aim);
        // The three lists grow together, so index j means the same pocket in each; skipped pockets
        // leave no gap, so j is not the pocket number.
        hole2TargetballDistances.push_back(Vector3::Distance(ballPos, aim));
        hole2TragetballDirs.push_back(d);
        // The cue ball's centre at contact lies one diameter behind the ball on the pocket line.
        // For a ball at the origin and an aim of (4, 0, 0), d is (-1, 0, 0) and the point is (-1,
        // 0, 0).
        directPoints.push_back(ballPos + d * kDiameter);
    }
}

bool AIBallCounter::IsCliskAble(const Vector3& mainBallPos) const {
    const Vector3 v = ballPos - mainBallPos;
    // The cast stops one diameter short, where the two balls would touch, so the target does not
    // block its own test. With the centres 5 apart it runs 4.
    const float length = v.magnitude() - kDiameter;
    const Vector3 f = FlatDir(v);
    const Vector3 side = Vector3::Cross(Vector3::up, f).normalized();
    // One free line is enough: towards the centre, or towards a point one diameter to either side.
    // Only balls can block these casts.
    if (!RaycsatTools::RaycsatSphere(mainBallPos, ballPos, kRadius, kMaskBall, length)) return true;
    if (!RaycsatTools::RaycsatSphere(mainBallPos, ballPos - side * kDiameter, kRadius, kMaskBall, length))
        return true;
    return !RaycsatTools::RaycsatSphere(mainBallPos, ballPos + side * kDiameter, kRadius, kMaskBall, length);
}

void AIBallCounter::CalDirectDir(const Vector3& mainBallPos, bool& canDirect, Vector3& minDirectDir,
                                 float& minDistance) {
    isOneRound = false;
    canDirect = false;
    minDirectDir = Vector3::zero;
    minDistance = kMaxCost;
    isClickable = true;
    // Leaving here keeps the round open, so a later GetHookBall computes the points itself.
    if (!IsCliskAble(mainBallPos)) {
        isClickable = false;
        return;
    }
    CalDirectPoints(false, false);
    for (size_t j = 0; j < directPoints.size(); ++j) {
        const Vector3& p = directPoints[j];
        const float length = Vector3::Distance(mainBallPos, p);
        if (RaycsatTools::RaycsatSphere(mainBallPos, p, kRadius, kMaskBall, length)) continue;
        const Vector3 travel = FlatDir(p - mainBallPos);
        // The stored direction runs from the pocket back to the ball, against the ball's travel,
        // so a dead straight shot gives -1 and a right-angled cut gives 0.
        const float cut = Vector3::Dot(travel, hole2TragetballDirs[j]);
        if (!DirectCutAccepted(cut)) continue;
        canDirect = true;
        // Cost is the whole distance rolled: 3 to the contact point plus 4 to the pocket makes 7.
        const float cost = length + hole2TargetballDistances[j];
        if (cost < minDistance) {
            minDistance = cost;
            minDirectDir = travel;
        }
    }
}

void AIBallCounter::CalFreeBall(bool& canFreeBall, Vector3& mainBallPos, Vector3& forceDirection,
                                float& distance) {
    isOneRound = false;
    canFreeBall = false;
    mainBallPos = forceDirection = Vector3::zero;
    distance = kMaxCost;
    // With the cue ball in hand there is no aiming error, and pockets 1 and 4 are left out.
    CalDirectPoints(true, true);
    for (size_t j = 0; j < directPoints.size(); ++j) {
        const Vector3 d = hole2TragetballDirs[j];
        // The cue ball is placed two diameters behind the object ball. With the ball at the origin
        // and the pocket at (4, 0, 0), the spot is (-2, 0, 0) and the shot goes along +x.
        const Vector3 spot = directPoints[j] + d * kDiameter;
        // The tested sphere is twice a ball's radius to leave room round the spot. The target's
        // surface is 1.5 away, so the target itself does not fail the test.
        if (RaycsatTools::Overlaps(spot, kDiameter, kMaskBallAndEdge)) continue;
        // Only the object ball's way to the pocket counts, as the cue ball's run is the same for
        // every spot.
        if (hole2TargetballDistances[j] < distance) {
            distance = hole2TargetballDistances[j];
            canFreeBall = true;
            mainBallPos = spot;
            forceDirection = -d;
        }
    }
}

void AIBallCounter::GetFinalDirectPos(const Vector3& mainBallPos, bool& canFinalDirect, Vector3& dir,
                                      float& dis, float& force) const {
    canFinalDirect = false;
    dir = Vector3::zero;
    dis = kMaxCost;
    force = 0;
    // The cast ends 0.05 before the balls would touch, so the target is not taken for an obstacle:
    // centres 6.05 apart give a length of 5.
    const float length = Vector3::Distance(mainBallPos, ballPos) - 1.05f;
    const Vector3 side = Vector3::Cross(Vector3::up, FlatDir(ballPos - mainBallPos));
    const float offset = 0.8f * kRadius;
    // Any one clear line will do, through the centre or 0.4 to either side. No pocket is
    // considered, and the direction given is towards the ball's centre.
    const bool clear =
        !RaycsatTools::RaycsatSphere(mainBallPos, ballPos, kRadius, kMaskBall, length) ||
        !RaycsatTools::RaycsatSphere(mainBallPos, ballPos + side * offset, kRadius, kMaskBall, length) ||
        !RaycsatTools::RaycsatSphere(mainBallPos, ballPos - side * offset, kRadius, kMaskBall, length);
    if (!clear) return;
    canFinalDirect = true;
    dir = FlatDir(ballPos - mainBallPos);
    dis = length;
    force = 45;
}

void AIBallCounter::CalTurnTheBag(const Vector3& mainBallPos, bool& canTurnTheBag, Vector3& mainBallForceDir,
                                  float& destance) const {
    canTurnTheBag = false;
    mainBallForceDir = Vector3::zero;
    destance = kMaxCost;
    // The pocket numbers used below go up to 5, hence the need for six pockets.
    if (!isClickable || !holsPoses || holsPoses->size() < 6 || !service) return;
    const AllAIBallCounter& s = *service;
    const Vector3 v = ballPos - mainBallPos;
    struct Cushion {
        Vector3 mirror;
        std::vector<int> pockets;
    };
    // Only the two cushions lying beyond the ball, as seen from the cue ball, are tried, each with
    // its own pockets. A difference of exactly zero falls to the left or the bottom.
    const Cushion side =
        v.x > 0 ? Cushion{AllAIBallCounter::Mirror(ballPos, s.kuRight, s.kuRightNormal), {0, 1, 3, 4}}
                : Cushion{AllAIBallCounter::Mirror(ballPos, s.kuLeft, s.kuLeftNormal), {1, 2, 4, 5}};
    const Cushion end =
        v.z > 0 ? Cushion{AllAIBallCounter::Mirror(ballPos, s.kuTop, s.kuTopNormal), {3, 4, 5}}
                : Cushion{AllAIBallCounter::Mirror(ballPos, s.kuBottom, s.kuBottomNormal), {0, 1, 2}};
    for (const Cushion* cushion : {&end, &side}) {
        for (int k : cushion->pockets) {
            const Vector3& a = (*holsPoses)[k];
            // Reflecting the ball in the cushion unfolds the bank into a straight line, so this
            // length covers both legs of the ball's path.
            const float l1 = Vector3::Distance(a, cushion->mirror);
            RaycastType type;
            RaycastHit hit;
            // Cast backwards from the pocket, the line must meet a Main surface first; that hit is
            // where the bank turns.
            if (!RaycsatTools::RaycsatSphere(a, cushion->mirror, kRadius, kMaskBallAndEdge, l1, type, hit) ||
                type != RaycastType::Main)
                continue;
            // A ball touching the cushion has its centre one radius out from the hit point, so the
            // ball is aimed there.
            const Vector3 touch = hit.point + hit.normal * kRadius;
            const Vector3 u = FlatDir(touch - ballPos);
            const Vector3 ghost = ballPos - u * kDiameter;
            const Vector3 w = FlatDir(ghost - mainBallPos);
            // Both directions are travels here, so a full hit gives +1 and anything below 0.5, a
            // cut of over 60 degrees, is refused.
            if (Vector3::Dot(u, w) < kMinCut) continue;
            const float l2 = (ghost - mainBallPos).magnitude();
            if (RaycsatTools::RaycsatSphere(mainBallPos, ghost, kRadius, kMaskBallAndEdge, l2)) continue;
            // The ball's leg to the cushion is tested against balls only, since the cushion is
            // where it should end.
            if (RaycsatTools::RaycsatSphere(ballPos, hit.point, kRadius, kMaskBall,
                                            Vector3::Distance(ballPos, hit.point)))
                continue;
            if (l1 + l2 < destance) {
                canTurnTheBag = true;
                destance = l1 + l2;
                mainBallForceDir = w;
            }
        }
    }
}

void AIBallCounter::GetHookBall(const Vector3& mainBallPos, bool& canHookBall, Vector3& mainBallForceDir,
                                float& minDistance, Vector3& minPoint) {
    CalDirectPoints(false, false);
    canHookBall = false;
    mainBallForceDir = minPoint = Vector3::zero;
    minDistance = kMaxCost;
    if (!service) return;
    // The mirror images read below must belong to the same cue ball position as mainBallPos, so
    // the service has to be up to date before this call.
    const AllAIBallCounter& s = *service;
    for (size_t j = 0; j < directPoints.size(); ++j) {
        const Vector3& p = directPoints[j];
        const Vector3& d = hole2TragetballDirs[j];
        struct Cushion {
            Vector3 normal, mirror;
        };
        // The cue ball has to arrive from the side away from the pocket, so only the cushions on
        // that side are tried.
        const Cushion cushions[2] = {
            d.z > 0 ? Cushion{s.kuTopNormal, s.mainballTopMirror}
                    : Cushion{s.kuBottomNormal, s.mainballBottomMirror},
            d.x > 0 ? Cushion{s.kuRightNormal, s.mainballRightMirror}
                    : Cushion{s.kuLeftNormal, s.mainballLeftMirror},
        };
        for (const Cushion& cushion : cushions) {
            const Vector3 c = p - cushion.normal * kRadius;
            if (RaycsatTools::Overlaps(c, kRadius, kMaskBallAndEdge)) continue;
            const Vector3 e = Flat(cushion.mirror - c);
            // This vector runs from the contact point back towards the mirrored cue ball, so a
            // straight kick gives +1, the opposite sign to the direct test.
            if (!KickCutAccepted(Vector3::Dot(e.normalized(), d))) continue;
            RaycastType type;
            RaycastHit hit;
            // The sphere is twice the ball's radius, which demands extra room between the contact
            // point and the cushion.
            if (!RaycsatTools::RaycsatSphere(c, cushion.mirror, kDiameter, kMaskBallAndEdge, e.magnitude(),
                                             type, hit) ||
                type != RaycastType::Main)
                continue;
            const Vector3 q = hit.point;
            // Shifting the start by a radius makes q - from equal to q + normal * kRadius -
            // mainBallPos, the line to the cue ball's centre as it touches the cushion.
            const Vector3 from = mainBallPos - cushion.normal * kRadius;
            RaycastType path;
            // The wide cast has to reach something other than a ball; hitting nothing also rules
            // the kick out.
            if (!RaycsatTools::RaycsatSphere(from, q, 1.5f, kMaskBallAndEdgeAndHole,
                                             Vector3::Distance(q, from), path) ||
                path == RaycastType::Ball)
                continue;
            canHookBall = true;
            const float cost = hole2TargetballDistances[j] + Vector3::Distance(q, mainBallPos);
            if (cost < minDistance) {
                minDistance = cost;
                mainBallForceDir = FlatDir(q - from);
                minPoint = q;
            }
        }
    }
}

void AIBallCounter::GetFinalHookBall(const Vector3& mainBallPos, bool& canFinalDirect, Vector3& dir,
                                     float& dis) const {
    canFinalDirect = false;
    dir = Vector3::zero;
    dis = kMaxCost;
    if (!service) return;
    const AllAIBallCounter& s = *service;
    // All four cushions are tried, since any touch of the ball will do and no pocket sets the side
    // to come from.
    for (const Vector3& mirror :
         {s.mainballBottomMirror, s.mainballLeftMirror, s.mainballRightMirror, s.mainballTopMirror}) {
        RaycastType type;
        RaycastHit hit;
        // The line from the ball to the mirrored cue ball crosses the cushion at the turning
        // point, and anything but a Main surface met first rejects it.
        if (!RaycsatTools::RaycsatSphere(ballPos, mirror, kRadius, kMaskBallAndEdgeAndHole,
                                         (ballPos - mirror).magnitude(), type, hit) ||
            type != RaycastType::Main)
            continue;
        const Vector3 touch = hit.point + hit.normal * kRadius;
        RaycastType path;
        if (!RaycsatTools::RaycsatSphere(mainBallPos, touch, 0.75f, kMaskBallAndEdge,
                                         Vector3::Distance(hit.point, mainBallPos), path) ||
            path == RaycastType::Ball)
            continue;
        canFinalDirect = true;
        // Both legs count, cue ball to cushion and cushion to ball: 4 and 3 cost 7.
        const float cost = Vector3::Distance(mainBallPos, hit.point) + Vector3::Distance(ballPos, hit.point);
        if (cost < dis) {
            dis = cost;
            dir = FlatDir(touch - mainBallPos);
        }
    }
}
