#pragma once
// What the replay editor's windows and rows share: the click sound and button wiring.
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "ui/AudioMgr.h"

namespace EVW {

inline void ClickSound() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
}

template <typename T>
void Wire(engine::ui::Button* button, T* owner, void (T::*member)()) {
    if (button) button->onClick.AddListener(owner, member);
}

// A list's container sized for its rows.
inline void SizeFor(engine::ui::RectTransform* container, size_t rows, float height) {
    if (container) container->SetSizeDelta({0, height * static_cast<float>(rows)});
}

}  // namespace EVW
