#pragma once
// Keeps a mask the size of its target (the boss list it covers).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class BossListSlotMaskAdapt : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::RectTransform> target;

    void Update() override {
        if (!own) own = GetComponent<engine::ui::RectTransform>();
        if (own && target) own->SetSizeDelta(target->rect().size());
    }

  private:
    engine::Ref<engine::ui::RectTransform> own;
};
