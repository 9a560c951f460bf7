/*
 * Moves a ball to the partner portal when it enters this one's trigger. GetPortal collects the
 * portals' child indices, OnTriggerEnter works out which portal the trigger stands at and moves
 * the ball, and OnTriggerExit schedules PlayAnim to reset effects and flags. The triggers of both
 * portals share the isIntoPortalCtl flags. Indices are resolved again at each use, so the
 * container's child order must not change between searches.
 */
#include "table/obstacles/PortalCtl.h"

#include "core/EventMgr.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "table/obstacles/ObstacleCtl.h"

using engine::Vector3;

void PortalCtl::OnEnable() {
    EventMgr::Add(GameEvent::Start, this, &PortalCtl::OnStart);
    if (listCount.size() % 2 == 1) GetPortal();
}

void PortalCtl::OnDisable() {
    EventMgr::Remove(GameEvent::Start, this, &PortalCtl::OnStart);
}

engine::Transform* PortalCtl::Container() const {
    engine::Transform* root = transform()->parent();
    return root ? root->parent() : nullptr;
}

PortalAnimCtl* PortalCtl::PortalAt(int childIndex) const {
    engine::Transform* container = Container();
    if (!container || childIndex < 0 || childIndex >= container->childCount()) return nullptr;
    return container->GetChild(childIndex)->gameObject()->GetComponent<PortalAnimCtl>();
}

void PortalCtl::GetPortal() {
    engine::Transform* container = Container();
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i) {
        auto* kind = container->GetChild(i)->gameObject()->GetComponent<ObstacleNewCtl>();
        // With a single portal at child 3, two searches give [3, 3], which passes Paired() but
        // yields a == b in OnTriggerEnter.
        if (kind && kind->type == ObstacleNewType::Portal) listCount.push_back(i);
    }
}

void PortalCtl::OnTriggerEnter(engine::Collider* other) {
    if (!other || !Paired()) return;
    PortalAnimCtl* a = PortalAt(listCount[0]);
    PortalAnimCtl* b = PortalAt(listCount[1]);
    // A lone portal has no partner to send balls to.
    if (!a || !b || a == b) return;
    const Vector3 here = transform()->position();
    PortalAnimCtl* from = nullptr;
    PortalAnimCtl* to = nullptr;
    // The distance tells which of the two portals this trigger belongs to, and the flag refuses a
    // ball that has just arrived here.
    if (Vector3::Distance(here, a->transform()->position()) <= kPortalReach && !a->isIntoPortalCtl) {
        Index = listCount[0];
        from = a;
        to = b;
    } else if (Vector3::Distance(here, b->transform()->position()) <= kPortalReach && !b->isIntoPortalCtl) {
        Index = listCount[1];
        from = b;
        to = a;
    } else {
        return;
    }
    engine::Rigidbody* body = other->attachedRigidbody();
    engine::Transform* moved = body ? body->transform() : other->transform();
    const Vector3 target = to->transform()->position();
    // Only x and z come from the partner; the ball keeps its height.
    const Vector3 destination(target.x, moved->position().y, target.z);
    moved->SetPosition(destination);
    if (body) body->SetPosition(destination);
    if (to->EndAnim) to->EndAnim->SetActive(true);
    // Without this flag the partner's trigger would send the ball straight back.
    to->isIntoPortalCtl = true;
    if (from->StartAnim) from->StartAnim->SetActive(true);
}

void PortalCtl::OnTriggerExit(engine::Collider* other) {
    if (listCount.size() % 2 == 1) GetPortal();
    if (listCount.size() < 2) return;
    PortalAnimCtl* cleared = PortalAt(Index == listCount[0] ? listCount[0] : listCount[1]);
    if (cleared) cleared->isIntoPortalCtl = false;
    Invoke(&PortalCtl::PlayAnim, kResetDelay);
}

void PortalCtl::PlayAnim() {
    for (int index : listCount) {
        PortalAnimCtl* portal = PortalAt(index);
        if (!portal) continue;
        if (portal->StartAnim) portal->StartAnim->SetActive(false);
        if (portal->EndAnim) portal->EndAnim->SetActive(false);
        portal->isIntoPortalCtl = false;
    }
}
