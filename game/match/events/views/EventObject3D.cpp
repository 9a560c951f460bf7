/*
 * Subscribes to the view switch in Start and passes each bool payload on to the animator; a
 * payload of another type is ignored.
 */
#include "match/events/views/EventObject3D.h"

#include "core/EventMgr.h"
#include "ui/ResMgr.h"

void EventObject3D::Start() {
    if (renderer) {
        ResMgr* res = ResMgr::Instance();
        if (res && res->reflectionCue) renderer->probeAnchor = res->reflectionCue;
    }
    EventMgr::Add(GameEvent::SetCamera2Dor3D, this, &EventObject3D::OnCameraChanged);
    // OnDestroy can come without Start having run; the flag lets it remove only a subscription
    // that was made.
    listening = true;
}

void EventObject3D::OnDestroy() {
    if (listening) EventMgr::Remove(GameEvent::SetCamera2Dor3D, this, &EventObject3D::OnCameraChanged);
    listening = false;
}

void EventObject3D::OnCameraChanged(const std::any& payload) {
    if (const bool* is3D = std::any_cast<bool>(&payload)) Set3DMode(*is3D);
}

void EventObject3D::Set3DMode(bool is3D) {
    if (anim) anim->SetBool("3D", is3D);
}
