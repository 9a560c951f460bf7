/*
 * Most of these components schedule their end in Start through Invoke and act on their own game
 * object when the call arrives.
 */
#include "ui/anim/Lifetime.h"

#include "engine/input/Input.h"

void DestorySelf::Start() {
    // A delay of 0 means no automatic end; the object then waits for an explicit call.
    if (delay > 0) Invoke(&DestorySelf::DestroyMySelf, delay);
}

void DestorySelf::DestroyMySelf() {
    // Runs first, while the object is still whole.
    if (beforeDestroy) beforeDestroy(gameObject());
    engine::Destroy(gameObject());
}

void DestorySelf::DestoryMySelfDelay() {
    Invoke(&DestorySelf::DestroyMySelf, delay);
}

void DestorySelf::DestroyMyParent() {
    if (engine::Transform* parent = transform()->parent()) engine::Destroy(parent->gameObject());
}

void ManuallyDestory::Start() {
    Invoke(&ManuallyDestory::Delete, kGraceSeconds);
}

void ManuallyDestory::Update() {
    // Releases during the grace period are ignored, so the tap that opened the notice can't
    // dismiss it.
    if (!needDestroy) return;
    bool released = engine::Input::GetMouseButtonUp(0);
    if (!released && engine::Input::touchCount() > 0) {
        // Only the first touch counts.
        const engine::Touch touch = engine::Input::GetTouch(0);
        released = touch.phase == engine::TouchPhase::Ended;
    }
    if (released) engine::Destroy(gameObject());
}

void DelayDeactive::Start() {
    Invoke(&DelayDeactive::SetDeactive, delayTime);
}

void SetActive::Start() {
    if (delayTime > 0) {
        Invoke(&SetActive::Handler, delayTime);
    } else {
        Handler();
    }
}
