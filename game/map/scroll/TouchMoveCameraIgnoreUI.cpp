/*
 * Sits between touch input and the scene. When a press begins, Update tests it against the UI and
 * tells the touch camera to ignore it if it landed there; when the controller reports a click,
 * OnInputClick casts a ray into the physics world and keeps the hit. Awake has to find the
 * controller before Start can subscribe to its clicks.
 */
#include "map/scroll/TouchMoveCameraIgnoreUI.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/kit/Joystick.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/events/EventSystem.h"

void TouchMoveCameraIgnoreUI::Awake() {
    // References set beforehand win; the lookup covers this object alone.
    if (!touchInputController) touchInputController = GetComponent<engine::kit::TouchCamera>();
    if (!cameraM) cameraM = GetComponent<engine::Camera>();
}

void TouchMoveCameraIgnoreUI::Start() {
    if (touchInputController)
        touchInputController->onInputClick.Add(this, &TouchMoveCameraIgnoreUI::OnInputClick);
}

void TouchMoveCameraIgnoreUI::Update() {
    const bool touchBegan =
        engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    if (!engine::Input::GetMouseButtonDown(0) && !touchBegan) return;
    engine::Vector2 press;
    if (engine::Input::touchCount() > 0) press = engine::Input::GetTouch(0).position;
    if (engine::Input::GetMouseButton(0)) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        press = {mouse.x, mouse.y};
    }
    auto* events = engine::ui::EventSystem::current();
    if (!events || !touchInputController) return;
    for (const auto& hit : events->RaycastAll(press)) {
        engine::GameObject* go = hit.gameObject.Get();
        if (!go) continue;
        // The joystick is tested by component, so it counts on other layers too. The first match
        // ends the loop, so one press locks the controller once.
        if (go->layer() == engine::ui::kUILayer || go->GetComponent<engine::kit::Joystick>()) {
            touchInputController->OnInputStartedOnLockedArea();
            return;
        }
    }
}

void TouchMoveCameraIgnoreUI::OnInputClick(engine::Vector3 position, bool, bool) {
    if (!cameraM) return;
    // An unknown layer name gives a negative index, which must not be shifted; the mask then takes
    // in each layer. If wall were layer 8, the mask would be ~256, and the ray would pass through
    // walls.
    const int wall = engine::LayerMask::NameToLayer("wall");
    const int mask = wall >= 0 ? ~(1 << wall) : ~0;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cameraM->ScreenPointToRay(position), hit, engine::Mathf::Infinity, mask))
        return;
    // Stored before OnClick runs, so the listener can read both.
    touchPos = position;
    target = hit.gameObject();
    engine::Log::Info("TouchMoveCameraIgnoreUI: tap at " + std::to_string(position.x) + ", " +
                      std::to_string(position.y));
    if (OnClick) OnClick();
}
