#pragma once
// What the event system hands to handlers: raycast results and pointer event data.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class BaseRaycaster;
class EventSystem;

// One object under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0;  // from the event camera (0 for overlay UI)
    float index = 0;     // order within its raycaster's results
    int depth = 0;       // drawing order of a UI graphic within its canvas (higher is on top)
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    bool isValid() const { return module && gameObject; }
    // The hit object's layer (-1 without an object).
    int layer() const { return gameObject ? gameObject->layer() : -1; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
  public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : eventSystem_(eventSystem) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem() const { return eventSystem_; }
    bool used() const { return used_; }
    // Marks the event as handled (an input field swallowing keys).
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    GameObject* selectedObject() const;

  private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// One pointer (the mouse with one button, or one finger) as the event system tracks it.
class PointerEventData : public BaseEventData {
  public:
    using BaseEventData::BaseEventData;

    int pointerId = -1;     // -1, -2, -3: mouse left, right, middle; 0 and up: finger ids
    Vector2 position;       // screen pixels
    Vector2 delta;          // movement since the last frame
    Vector2 pressPosition;  // where the current press began
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last press
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

    Ref<GameObject> pointerEnter;     // the object under the pointer
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> lastPress;        // the previous press's object
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // objects that were sent an enter

    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine::ui
