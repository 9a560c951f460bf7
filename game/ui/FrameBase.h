#pragma once
// The base of frames inside windows: shown and hidden by activation alone, without a fade.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class FrameBase : public engine::Behaviour {
  public:
    virtual void Show() { gameObject()->SetActive(true); }
    virtual void Hide() { gameObject()->SetActive(false); }
};
