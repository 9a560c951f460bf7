/*
 * Turns touches, the mouse and a few keys into handler calls on objects. Process updates the
 * selected object first, then sends submit or cancel, then handles the touches or, when there are
 * none, the mouse. Each pointer gets its position and raycast before ProcessPress, ProcessMove and
 * ProcessDrag run in that order. They share one PointerEventData, which pointers_ keeps between
 * calls so that a press, its drag and its release can be matched.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine::ui {
namespace {

constexpr float kDoubleClickTime = 0.3f;

bool ShouldStartDrag(const Vector2& pressPosition, const Vector2& position, float threshold,
                     bool useThreshold) {
    if (!useThreshold) return true;
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 against
    // 100 and starts the drag.
    return (pressPosition - position).sqrMagnitude() >= threshold * threshold;
}

// Tries each ancestor of a, beginning with a itself, against the whole chain of b, so the first
// match is the deepest shared object. When b lies below a, that is a.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

}  // namespace

GameObject* BaseEventData::selectedObject() const {
    return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    // Stays the camera of the raycaster that was pressed, even after the pointer moves over
    // something else, so a drag keeps converting points in the same space.
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

// Returns true when a goes ahead of b; the first difference decides. Within one raycaster, with
// equal sorting layer and order, depth 7 beats depth 3 even when it is farther away.
bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b) {
    BaseRaycaster* ma = a.module.Get();
    BaseRaycaster* mb = b.module.Get();
    if (ma && mb && ma != mb) {
        Camera* ca = ma->eventCamera();
        Camera* cb = mb->eventCamera();
        // Takes part only when both raycasters have a camera; otherwise the priorities decide.
        if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
        if (ma->sortOrderPriority() != mb->sortOrderPriority())
            return ma->sortOrderPriority() > mb->sortOrderPriority();
        if (ma->renderOrderPriority() != mb->renderOrderPriority())
            return ma->renderOrderPriority() > mb->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth is counted within a canvas, so it is compared only between hits that share a root
    // raycaster.
    if (a.depth != b.depth && ma && mb && ma->rootRaycaster() == mb->rootRaycaster())
        return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

// The selection and the tracked pointers are left out: each PointerEventData is owned by one
// system and points back to it.
EventSystem::EventSystem(const EventSystem& other)
    : UIBehaviour(other),
      pixelDragThreshold(other.pixelDragThreshold),
      sendNavigationEvents(other.sendNavigationEvents),
      isFocused(other.isFocused),
      firstSelectedGameObject(other.firstSelectedGameObject) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    if (!Runtime::HasCurrent()) return nullptr;
    return UIRegistry::Current().FirstEventSystem();
}

void EventSystem::OnEnable() {
    UIBehaviour::OnEnable();
    UIRegistry::Current().AddEventSystem(this);
}

void EventSystem::OnDisable() {
    UIBehaviour::OnDisable();
    UIRegistry::Current().RemoveEventSystem(this);
    // Forgets presses and hovers without sending up or exit; PointerData starts new ones after the
    // next enable.
    pointers_.clear();
}

void EventSystem::Start() {
    // A selection made before Start wins over the configured one.
    if (firstSelectedGameObject && !selected_) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    // A handler that selects something from within OnDeselect or OnSelect would re-enter here; its
    // request is dropped and the running change completes.
    if (selecting_) {
        Log::Error("Attempting to select while already selecting an object.");
        return;
    }
    selecting_ = true;
    if (selected_.Get() != selected) {
        ExecuteEvents::Execute(selected_.Get(), eventData, &IDeselectHandler::OnDeselect);
        // Stored between the two calls, so selected_ is still the old object during OnDeselect and
        // already the new one during OnSelect.
        selected_ = selected;
        ExecuteEvents::Execute(selected_.Get(), eventData, &ISelectHandler::OnSelect);
    }
    selecting_ = false;
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    for (BaseRaycaster* raycaster : UIRegistry::Current().Raycasters()) {
        if (!raycaster->IsActive()) continue;
        Runtime::Guarded(raycaster, "Raycast", [&] { raycaster->Raycast(eventData, results); });
    }
    // Stable, so hits that tie on everything keep the order in which their raycasters were asked.
    std::stable_sort(results.begin(), results.end(), RaycastComesFirst);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
    // A temporary pointer carries the position, so this query leaves the tracked pointers
    // untouched.
    PointerEventData data(this);
    data.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (auto& [id, data] : pointers_)
        if (data->pointerEnter) return true;
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    PointerEventData* data = GetPointerEventData(pointerId);
    return data && data->pointerEnter;
}

PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

PointerEventData& EventSystem::PointerData(int id, bool& created) {
    auto& slot = pointers_[id];
    // The lookup inserts an empty slot for an unknown id, and an empty slot means a new pointer.
    // The data lives on the heap, so a reference to it survives later insertions, as
    // ProcessMouseEvent needs for left.
    created = !slot;
    if (created) {
        slot = std::make_unique<PointerEventData>(this);
        slot->pointerId = id;
    }
    return *slot;
}

void EventSystem::RemovePointerData(int id) {
    pointers_.erase(id);
}

void EventSystem::FillRaycast(PointerEventData& data) {
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    // Cleared first, so a pointer over nothing ends up with an invalid result instead of the
    // previous hit.
    data.pointerCurrentRaycast.Clear();
    for (const RaycastResult& r : results) {
        if (r.gameObject) {
            data.pointerCurrentRaycast = r;
            break;
        }
    }
}

void EventSystem::Process() {
    if (!isFocused || !isActiveAndEnabled()) return;
    bool used = SendUpdateEventToSelectedObject();
    // An update handler that marks the event used keeps Return and Escape from also acting as
    // submit or cancel. selected_ is tested after that call because the handler may have changed
    // it.
    if (sendNavigationEvents && !used && selected_) {
        BaseEventData data(this);
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
            ExecuteEvents::Execute(selected_.Get(), data, &ISubmitHandler::OnSubmit);
        } else if (Input::GetKeyDown(KeyCode::Escape)) {
            ExecuteEvents::Execute(selected_.Get(), data, &ICancelHandler::OnCancel);
        }
    }
    // Touches are always processed first, and any touch skips the mouse, so a finger that is also
    // reported as a mouse isn't handled twice.
    if (!ProcessTouchEvents() && Input::mousePresent()) ProcessMouseEvent();
}

bool EventSystem::SendUpdateEventToSelectedObject() {
    if (!selected_) return false;
    BaseEventData data(this);
    ExecuteEvents::Execute(selected_.Get(), data, &IUpdateSelectedHandler::OnUpdateSelected);
    return data.used();
}

bool EventSystem::ProcessTouchEvents() {
    auto touches = Input::touches();
    for (const Touch& touch : touches) {
        bool pressed = touch.phase == TouchPhase::Began;
        bool canceled = touch.phase == TouchPhase::Canceled;
        bool released = canceled || touch.phase == TouchPhase::Ended;
        bool created = false;
        PointerEventData& data = PointerData(touch.fingerId, created);
        data.Reset();
        // A finger that has just landed has no earlier position to measure from, so its movement
        // is zero.
        data.delta = (created || pressed) ? Vector2::zero : touch.position - data.position;
        data.position = touch.position;
        data.button = InputButton::Left;
        data.scrollDelta = Vector2::zero;
        if (canceled) {
            // A canceled finger is treated as being over nothing, which leaves the release without
            // a target for a click or drop.
            data.pointerCurrentRaycast.Clear();
        } else {
            FillRaycast(data);
        }
        ProcessPress(data, pressed, released, canceled, true);
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            // Dropped after the release has been handled, so a later touch with the same id starts
            // with fresh data.
            RemovePointerData(touch.fingerId);
        }
    }
    return !touches.empty();
}

void EventSystem::ProcessMouseEvent() {
    bool created = false;
    PointerEventData& left = PointerData(kMouseLeftId, created);
    left.Reset();
    Vector2 position{Input::mousePosition().x, Input::mousePosition().y};
    if (created) left.position = position;
    left.delta = position - left.position;
    left.position = position;
    left.scrollDelta = Input::mouseScrollDelta();
    left.button = InputButton::Left;
    // One raycast serves all three buttons; right and middle copy its result below.
    FillRaycast(left);

    const int ids[] = {kMouseLeftId, kMouseRightId, kMouseMiddleId};
    for (int button = 0; button < 3; ++button) {
        PointerEventData* data = &left;
        if (button > 0) {
            data = &PointerData(ids[button], created);
            data->Reset();
            data->position = left.position;
            data->delta = left.delta;
            data->scrollDelta = left.scrollDelta;
            data->button = static_cast<InputButton>(button);
            data->pointerCurrentRaycast = left.pointerCurrentRaycast;
        }
        ProcessPress(*data, Input::GetMouseButtonDown(button), Input::GetMouseButtonUp(button), false, false);
        // Plain movement reports enter and exit through the left pointer only; otherwise one
        // crossing would be sent three times.
        if (button == 0) ProcessMove(*data);
        ProcessDrag(*data);
    }

    if (left.IsScrolling()) {
        GameObject* target =
            ExecuteEvents::GetEventHandler<IScrollHandler>(left.pointerCurrentRaycast.gameObject.Get());
        ExecuteEvents::ExecuteHierarchy(target, left, &IScrollHandler::OnScroll);
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    // Pressing a child of the selected object keeps the selection, since the search goes up to the
    // same handler. Pressing empty space finds none and clears it.
    if (selectHandler != selected_.Get()) SetSelectedGameObject(nullptr, data);
}

// Press and release are separate blocks, so a tap that begins and ends within one call runs both,
// in that order.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool canceled,
                               bool isTouch) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero;
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Runs before the down event, so a control that selects itself in OnPointerDown isn't
        // deselected again by the same press.
        DeselectIfSelectionChanged(currentOverGo, data);
        // Enter before down, also for a mouse that moved onto the object in this frame.
        if (data.pointerEnter.Get() != currentOverGo) HandlePointerExitAndEnter(data, currentOverGo);

        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy(currentOverGo, data, &IPointerDownHandler::OnPointerDown);
        // An object with only a click handler still becomes the pressed one, or its click could
        // never match on release.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        float now = Time::unscaledTime();
        if (newPressed && newPressed == data.lastPress.Get()) {
            // Presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, as the last gap
            // exceeds 0.3.
            data.clickCount = now - data.clickTime < kDoubleClickTime ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.lastPress = newPressed;
        data.rawPointerPress = currentOverGo;
        // The drag target may be a parent of the pressed object. It is told after useDragThreshold
        // was set to true above, so a handler that clears the flag has the last word.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (data.pointerDrag)
            ExecuteEvents::Execute(data.pointerDrag, data,
                                   &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        // The up event goes to the pressed object wherever the pointer is now.
        ExecuteEvents::Execute(data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs the release to lead to the same handler as the press: sliding onto a child
        // of a button still clicks, sliding off it doesn't.
        if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick &&
            !canceled) {
            ExecuteEvents::Execute(data.pointerPress, data, &IPointerClickHandler::OnPointerClick);
        } else if (data.pointerDrag && data.dragging && !canceled) {
            // The drop goes to what lies under the pointer, and before the end of the drag, while
            // pointerDrag still names the dragged object.
            ExecuteEvents::ExecuteHierarchy(currentOverGo, data, &IDropHandler::OnDrop);
        }
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute(data.pointerDrag, data, &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag.Reset();
        if (isTouch) {
            // A lifted finger hovers over nothing, so everything it entered gets an exit.
            HandlePointerExitAndEnter(data, nullptr);
        } else if (currentOverGo != data.pointerEnter.Get()) {
            // Leaving everything first empties the hover list, so the second call enters the whole
            // chain of the new object.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, currentOverGo);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    // A pointer that rests sends no drag events, even in the middle of a drag.
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position,
                                          static_cast<float>(pixelDragThreshold), data.useDragThreshold)) {
        ExecuteEvents::Execute(data.pointerDrag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    // pointerDrag is tested again because the begin handler may have destroyed the object.
    if (data.dragging && data.pointerDrag) {
        // When another object takes the drag, such as a list around a pressed button, the pressed
        // one gets its up now and loses its click. A slider is both, so it keeps its press.
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            ExecuteEvents::Execute(data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
        ExecuteEvents::Execute(data.pointerDrag, data, &IDragHandler::OnDrag);
    }
}

// Sends events only for the part of the hierarchy that changed. Going from C to D, both children
// of B, exits C and enters D while B hears nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    // Without an old object, perhaps because it was destroyed, there is no chain to walk, so the
    // exits come from the hovered list. The list is copied because handlers receive data and could
    // alter it.
    if (!newEnter || !data.pointerEnter) {
        auto hovered = data.hovered;
        for (auto& h : hovered)
            ExecuteEvents::Execute(h, data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnter);
    if (GameObject* old = data.pointerEnter.Get()) {
        // Stops below the shared ancestor; moving from a child to its own parent sends exits only.
        for (Transform* t = old->transform(); t && t->gameObject() != commonRoot; t = t->parent()) {
            ExecuteEvents::Execute(t->gameObject(), data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered,
                          [&](const Ref<GameObject>& h) { return !h || h.Get() == t->gameObject(); });
        }
    }
    // Set before the enter calls, so handlers already see the new object in data.
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t && t->gameObject() != commonRoot; t = t->parent()) {
        ExecuteEvents::Execute(t->gameObject(), data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(t->gameObject());
    }
}

}  // namespace engine::ui
