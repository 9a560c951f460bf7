/*
 * Tracks pointer, selection and interactability for a control and shows the resulting state by
 * tinting its target graphic or swapping its sprite. The pointer and selection handlers change a
 * flag and then call EvaluateAndTransitionToSelectionState, which derives one state from the
 * flags, keeps it in shownState_ and starts the transition. LateUpdate compares the derived state
 * with shownState_ and so catches changes that arrive without an event, such as a group that stops
 * allowing interaction.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"

namespace engine::ui {

// Pointer and selection flags are not copied, so a copy of a pressed control does not start out
// pressed.
Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      transition(other.transition),
      colors(other.colors),
      spriteState(other.spriteState),
      navigation(other.navigation),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Forgets a held press, so that enabling the control again does not show it as pressed. Hover
    // and selection are kept.
    if (!value && pointerDown_) pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && groups_.AllowInteraction(gameObject());
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic.Get());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: a selected control keeps its selected look under the pointer,
    // and a disabled one ignores the flags altogether.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    // Does nothing while the event system is in the middle of a selection change, so a handler
    // running then cannot start a nested one.
    if (!system || system->alreadySelecting()) return;
    system->SetSelectedGameObject(gameObject());
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // An inactive control skips the transition; OnEnable works the state out afresh.
    if (!IsActive()) return;
    shownState_ = currentSelectionState();
    DoStateTransition(shownState_, false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    if (transition == Transition::ColorTint) {
        Color tint = colors.normalColor;
        switch (state) {
            case SelectionState::Highlighted:
                tint = colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                tint = colors.pressedColor;
                break;
            case SelectionState::Selected:
                tint = colors.selectedColor;
                break;
            case SelectionState::Disabled:
                tint = colors.disabledColor;
                break;
            case SelectionState::Normal:
                break;
        }
        graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0 : colors.fadeDuration, true, true);
    } else if (transition == Transition::SpriteSwap) {
        Image* img = image();
        if (!img) return;
        // Normal leaves this empty, and passing it on replaces the sprite of the previous state.
        std::shared_ptr<Sprite> sprite;
        switch (state) {
            case SelectionState::Highlighted:
                sprite = spriteState.highlightedSprite;
                break;
            case SelectionState::Pressed:
                sprite = spriteState.pressedSprite;
                break;
            case SelectionState::Selected:
                sprite = spriteState.selectedSprite;
                break;
            case SelectionState::Disabled:
                sprite = spriteState.disabledSprite;
                break;
            case SelectionState::Normal:
                break;
        }
        img->SetOverrideSprite(sprite);
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // With navigation mode None a press does not take the selection. The selection comes before
    // pointerDown_ is set, so the evaluation at the end shows the press on top of it.
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) {
        if (EventSystem* system = eventData.eventSystem() ? eventData.eventSystem() : EventSystem::current())
            system->SetSelectedGameObject(gameObject(), eventData);
    }
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
    // An assigned graphic is kept; otherwise the one found through GetComponent is used.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    shownState_ = currentSelectionState();
    // Applied instantly, so the control does not fade in from an outdated look.
    DoStateTransition(shownState_, true);
}

void Selectable::OnDisable() {
    UIBehaviour::OnDisable();
    // The matching exit, release or deselect may not arrive while disabled, and a flag left set
    // would show a wrong state on return. DoStateTransition is called directly because
    // EvaluateAndTransitionToSelectionState returns early for an inactive control.
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    shownState_ = SelectionState::Normal;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::LateUpdate() {
    if (currentSelectionState() != shownState_) EvaluateAndTransitionToSelectionState();
}

}  // namespace engine::ui
