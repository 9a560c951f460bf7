#pragma once
// The culture panel the mall's build window opens ("Prefabs/Beauty/BeautyWindow"): a plain window
// whose close button removes it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"

class BeautyWindow : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> btnClose;

    void Awake() override {
        if (btnClose) btnClose->onClick.AddListener(this, &BeautyWindow::Close);
    }
    void Close() { engine::Destroy(gameObject()); }
};
