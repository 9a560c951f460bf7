// The cue's aim casts: the first contact of the shot, both guide lines, the object-ball line's colour
// and the pocket hint.
#include <cstdlib>
#include <string>

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "table/TableLayers.h"
#include "table/TableMatchState.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/CueCtl.h"
#include "table/cue/CueStats.h"
#include "table/cue/LineTextures.h"
#include "table/lines/LineCtl.h"
#include "table/lines/LineLooks.h"
#include "table/lines/TargetBallineCtl.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The pocket hint's cast runs a little wider than a ball, from 1.15 ahead of the object ball.
constexpr float kHintRadius = 0.55f;
// Comes to 1.15, measured from the start point RayCastBag is given.
constexpr float kHintLead = 0.5f * 2.3f;
// Radius of the small sphere RayCastBag lays at the rebound point to look for a pocket.
constexpr float kPocketProbe = 0.25f;
const engine::Color kGreen(0, 1, 0, 0.5f);
const engine::Color kWhite(1, 1, 1, 0.5f);

// A null object counts as no ball, so a hit's gameObject() can be passed in unchecked.
bool IsBall(const GameObject* object) {
    return object && object->CompareTag(TableTags::Ball);
}

// Node ids are decimal texts; anything else reads as 0.
int NodeNumber(const std::string& nodeID) {
    return std::atoi(nodeID.c_str());
}

}  // namespace

bool CueCtl::HasColliderBall(engine::RaycastHit& hitInfo) {
    MainBallCtl* cue = TableMatchState::Get().GetMainBallCtl();
    // Emptied first, so without a cue ball the caller gets a blank hit and not one left from an
    // earlier cast.
    hitInfo = {};
    if (!cue) return false;
    if (!Tools::SphereCast(cue->transform()->position(), PowDire, hitInfo, kCastLength)) return false;
    const bool ball = IsBall(hitInfo.gameObject());
    // Meeting something other than a ball returns false, but hitInfo still describes what was met.
    if (!ball) RefreshMainLine();
    return ball;
}

void CueCtl::UpdateLine(float) {
    // Rearms the one-shot flag that GetEdgeIndex and GetBagIndex share: the first call of either
    // after this takes its new index.
    isFirstBags = true;
    TableMatchState& match = TableMatchState::Get();
    MainBallCtl* cue = match.GetMainBallCtl();
    engine::RaycastHit h;
    if (!cue || !Tools::SphereCast(cue->transform()->position(), PowDire, h, kCastLength)) {
        EventMgr::Tigger(GameEvent::CueHitLineChange);
        RefreshMainLine();
        return;
    }
    GameObject* object = h.gameObject();
    BallCtlBase* hitBall = object ? object->GetComponent<BallCtlBase>() : nullptr;
    if (hitBall) {
        EventMgr::Tigger(GameEvent::CueHitLineChange, hitBall);
    } else {
        EventMgr::Tigger(GameEvent::CueHitLineChange);
    }
    TargetBallineCtl* targetLine = match.GetTargetBallLine();
    // Cleared before the object-ball cast, because new points are set only when a ball is met and
    // its own cast hits something; otherwise the previous aim's line would stay.
    if (targetLine) targetLine->Clear();
    // The equipped cue is read from the wallet once for both lines.
    const int cueID = CueStats::EquippedCueID();
    const float cueLine = CueStats::Line(cueID);
    // Half a unit out along the normal is the cue ball's centre at the moment of contact. Aiming
    // along z at a ball centred at z = 10, the hit point is 9.5 and the contact centre 9.
    const Vector3 contact = h.point + h.normal * 0.5f;
    if (LineCtl* aimLine = match.GetAimLine())
        aimLine->SetPoints(cue->transform()->position(), contact, cueLine);

    const auto& player = UserDataMgr::PlayerData();
    const float progress = player ? static_cast<float>(player->NormalStageProgress) : 0.0f;
    // Cue 1 has a longer line that shrinks with stage progress: 4.5 at 0, 3.0 at 5, and the common
    // 1.5 from 10 on.
    const float bonus = cueID == 1 ? std::max(1.5f, 4.5f - 0.3f * progress) : 1.5f;
    if (IsBall(object)) {
        const Vector3 o = object->transform()->position();
        // The object ball leaves along the line of centres, so its direction follows from where it
        // is struck and not from PowDire alone.
        const Vector3 d = (o - contact).normalized();
        engine::RaycastHit next;
        if (Tools::SphereCast(o, d, next, kCastLength)) {
            const Vector3 n = next.point + next.normal * 0.5f;
            const float cap = cueLine + bonus + LocalData_Cue::Instance().TargetBallLineLength();
            // One unit past the ball's stopping centre, unless the cap is shorter. With that
            // centre 6 away the line wants 7; a cap of 4.5 cuts it to 4.5.
            const float length = std::min(Vector3::Distance(o, n) + 1, cap);
            if (targetLine) targetLine->SetPoints(o, o + (n - o).normalized() * length, cueLine, h);
        }
    } else {
        DestroyEffect();
    }
    if (PhysicsSimulate* preview = PhysicsSimulate::Instance()) preview->SimulatePath();
    // Done last, once the aim and object-ball lines have their new points.
    for (LineMaterialCtl* material : {lineMaterialCtl_main.Get(), lineMaterialCtl_target.Get(),
                                      lineMaterialCtl_reflexLine.Get(), lineMaterialCtl_reflexLine2.Get()})
        if (material) material->UpdateLine();
}

void CueCtl::RayCastBag(const Vector3& s, const Vector3& d, const engine::RaycastHit& aimHit) {
    // Both vectors zero means there is no object-ball path to judge.
    if (s == Vector3::zero && d == Vector3::zero) return;
    // UpdateLine's aiming cast, made a moment ago in the same world, is not made again.
    if (!IsBall(aimHit.gameObject())) {
        RefreshMainLine();
        if (!aimHit.collider) return;
    }
    GameObject* object = aimHit.gameObject();
    auto* ball = object ? object->GetComponent<BallCtlBase>() : nullptr;
    if (ball && ball->Ball() && material_targetLine && !_lineTexture.empty()) {
        // Balls 1 and 9 share slot 1. A negative number stays negative after the modulo, turns
        // into a huge size_t and fails the size test below.
        const size_t index = static_cast<size_t>(ball->Ball()->Number % 8);
        if (index < _lineTexture.size() && _lineTexture[index]) {
            material_targetLine->SetMainTexture(_lineTexture[index]);
            material_targetLine->SetColor(LineTextures::Color(static_cast<int>(index)));
        }
    }

    TableMatchState& match = TableMatchState::Get();
    const ::Stage* stage = match.GetStage();
    const std::string node = match.GetNodeID();
    const auto& player = UserDataMgr::PlayerData();
    // The pocket hint is an early-game aid: nodes up to 10, progress up to 9, and no Constellation
    // stage. The line colour above is set on every stage, before this gate.
    if (!stage || stage->StageID <= 0 || stage->Type == StageType::Constellation || node.empty() ||
        NodeNumber(node) > 10 || !player || player->NormalStageProgress > 9)
        return;
    DebugTools::Instance().ClearSpheres();
    DebugTools::Instance().ClearLines();

    // With d of unit length the cast starts clear of the object ball itself: 1.15 less the cast
    // radius 0.55 leaves 0.6, more than the ball's 0.5.
    const Vector3 q = s + d * kHintLead;
    const int everyLayerBut17 = ~(1 << TableLayers::BallClick);
    bool obstacle = false, pocket = false, reflected = false;
    // Below any real distance, so the edge test in the loop cannot succeed until a Bag hit has
    // stored its own.
    float pocketDistance = -1;
    Vector3 rebound;
    const auto hits = engine::Physics::SphereCastAll(q, kHintRadius, d, kCastLength, everyLayerBut17);
    for (size_t i = 0; i < hits.size(); ++i) {
        GameObject* hitObject = hits[i].gameObject();
        if (!hitObject) continue;
        const int layer = hitObject->layer();
        // One ball or obstacle anywhere along the cast rules the hint out, whatever its distance.
        if (layer == TableLayers::Ball || layer == TableLayers::Obstacle) {
            obstacle = true;
            DebugTools::Log(DebugLogType::CueCtl,
                            std::to_string(i) + "当前碰撞到的障碍物是" + hitObject->name());
        }
        if (hitObject->CompareTag(TableTags::Bag)) {
            pocketDistance = hits[i].distance;
            pocket = true;
        }
        if (!reflected) {
            engine::RaycastHit edge;
            // The ray is the same on each pass; only pocketDistance changes. With the pocket at 8,
            // an edge at 6 means the ball rebounds first, while an edge at 9 leaves the direct
            // path standing.
            if (engine::Physics::Raycast(q, d, edge, kCastLength, 1 << TableLayers::TableEdge) &&
                edge.gameObject() && edge.gameObject()->CompareTag(TableTags::Edge) &&
                edge.distance < pocketDistance) {
                // The point one unit from the edge hit along the mirrored direction. Only this
                // spot is probed below, not the whole rebound path.
                rebound = edge.point + Vector3::Reflect(d, edge.normal).normalized() * (0.5f * 2);
                reflected = true;
            }
        }
    }

    bool green = false;
    if (obstacle) {
        DebugTools::Log(DebugLogType::CueCtl, "有障碍物的情况");
    } else if (!reflected && pocket) {
        DebugTools::Log(DebugLogType::CueCtl, "球直接进洞的情况");
        DebugTools::Log(DebugLogType::CueCtl, "显示了特效");
        green = true;
    } else if (reflected) {
        // Being on the Pocket layer is not enough; the collider must also carry the Bag tag.
        for (engine::Collider* near :
             engine::Physics::OverlapSphere(rebound, kPocketProbe, 1 << TableLayers::Pocket))
            green = green || near->CompareTag(TableTags::Bag);
        if (green) {
            DebugTools::Log(DebugLogType::CueCtl, "反射检测是否可以入洞");
            DebugTools::Log(DebugLogType::CueCtl, "显示了特效");
        }
    }
    // White is written back as well, so a hint from the previous aim does not linger.
    if (material_reflexLine) material_reflexLine->SetColor("_TintColor", green ? kGreen : kWhite);
    if (!green) DestroyEffect();
}

// The first call since UpdateLine returns j and uses up the flag; later calls keep the index they
// are given. After UpdateLine, (0, 3) gives 3, then (3, 5) still gives 3.
int CueCtl::GetEdgeIndex(int edgeIndex, int j) {
    if (!isFirstBags) return edgeIndex;
    isFirstBags = false;
    return j;
}

// Works on the same flag as GetEdgeIndex, so an edge call made first leaves this one returning
// bagIndex.
int CueCtl::GetBagIndex(int bagIndex, int j) {
    if (!isFirstBags) return bagIndex;
    isFirstBags = false;
    return j;
}
