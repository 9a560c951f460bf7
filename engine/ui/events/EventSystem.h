#pragma once
// The event system: turns the frame's pointer and key input into UI events.
//
// Flow: InputInjector queues raw input -> in the Input phase the input state advances (Input
// shows this frame's presses) -> the current EventSystem's Process() runs right after, still
// before Start and Update of the frame:
//   1. the selected object gets OnUpdateSelected (an input field reads typed text); unless it used
//      the event, Return / Escape send submit / cancel to it;
//   2. each touch (or, without touches, the mouse when one is present) is raycast through every
//      enabled raycaster (RaycastAll: UI canvases top-most first, then scene colliders by
//      distance); the first hit is the pointer's current object;
//   3. press: pointer down to the first handler up from the hit object (or the first click
//      handler), selection moves, the drag target is found and told OnInitializePotentialDrag;
//      release: pointer up to the pressed object, click when released over the same click
//      handler, drop, then end of drag (the release comes before the end of a drag);
//   4. movement: enter / exit along the parent chains; once the pointer has moved
//      pixelDragThreshold pixels from the press, begin drag (the press is cancelled with a pointer
//      up when the drag target is another object), then a drag every frame it moves; scroll.
// Mouse pointers have ids -1 (left), -2 (right), -3 (middle); fingers their finger ids. A
// cancelled touch ends its press and drag without a click.
//
// One EventSystem per scene; the first enabled one is current and the only one that processes.
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventData.h"

namespace engine::ui {

class EventSystem : public UIBehaviour {
  public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    EventSystem() = default;
    // A copy takes the settings, not the pointers or the selection.
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    static EventSystem* current();

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    // The window has focus; without it nothing is processed.
    bool isFocused = true;
    Ref<GameObject> firstSelectedGameObject;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    bool alreadySelecting() const { return selecting_; }
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);

    // Everything under the pointer's position, sorted (see the file comment).
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results);
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);

    // Some pointer (the mouse, or any finger) is over an object the event system can hit.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // The tracked state of a pointer (null when it is not tracked).
    PointerEventData* GetPointerEventData(int pointerId) const;

    // One frame of input; the frame loop calls it in the Input phase.
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    struct ButtonState {
        bool pressed = false;
        bool released = false;
    };

    PointerEventData& PointerData(int id, bool& created);
    void RemovePointerData(int id);
    void FillRaycast(PointerEventData& data);
    bool SendUpdateEventToSelectedObject();
    bool ProcessTouchEvents();
    void ProcessMouseEvent();
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool canceled, bool isTouch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

// Orders raycast results: raycasters by camera depth and priorities, then sorting order, then
// drawing depth (UI of one canvas tree), then distance.
bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b);

}  // namespace engine::ui
