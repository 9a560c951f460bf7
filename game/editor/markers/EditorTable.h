#pragma once
// The table's click handler while a stage is edited: a press on the table (the cloth, whose own
// aiming input the editor switches off) raises onMouseButtonDown. The pointer-event component it
// adds for that goes with it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/events/EventTrigger.h"

class EditorTable : public engine::Behaviour {
  public:
    using OnMouseButtonClick = engine::Event<EditorTable*>;

    OnMouseButtonClick onMouseButtonDown;
    // The pointer-event component this handler added, if it added one.
    engine::Ref<engine::ui::EventTrigger> eventTrigger;

    void Start() override;
    void OnDestroy() override;
};
