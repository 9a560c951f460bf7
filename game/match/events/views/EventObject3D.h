#pragma once
// The small component on animated 3D props of the match (pocket events, the miss chalk, the free
// ball's bird): follows the switch between the 2D and the 3D view on its animator's bool "3D".
#include <any>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

class EventObject3D : public engine::Behaviour {
  public:
    engine::Ref<engine::Renderer> renderer;
    engine::Ref<engine::Animator> anim;

    void Set3DMode(bool is3D);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnCameraChanged(const std::any& payload);
    bool listening = false;
};
