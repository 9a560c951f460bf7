#pragma once
// Creates windows on demand from the template "GameWindow/" + the window's class name, under the
// window container. Every call makes a new window; nothing is reused or registered.
#include <string_view>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class WindowMgr : public engine::Behaviour {
  public:
    static constexpr std::string_view kTemplateFolder = "GameWindow/";

    // The WindowMgr of the scene object "Canvas", looked up again once the remembered one is gone.
    static WindowMgr* Instance();

    engine::Ref<engine::Transform> windowContainer;

    // The new window's T; null when the template is missing or carries no T.
    template <typename T>
    T* CreateWindow() {
        engine::GameObject* window = CreateWindow(engine::TypeNameOf(typeid(T)));
        return window ? window->GetComponent<T>() : nullptr;
    }
    // The new window made from "GameWindow/" + className; null when the template is missing.
    engine::GameObject* CreateWindow(std::string_view className);

  private:
    static inline engine::Ref<WindowMgr> instance_;
};
