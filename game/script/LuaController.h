#pragma once
// Lifecycle moments for the scripts: each calls the callback the scripts set, when set. Only
// Instance() makes the singleton; a LuaController that a scene carries keeps its object across scene
// loads but does not become the instance.
#include <functional>

#include "core/ComponentSingletonBase.h"

class LuaController : public ComponentSingletonBase<LuaController> {
  public:
    std::function<void()> luaStart;
    std::function<void()> luaEnable;
    std::function<void()> luaDisable;
    std::function<void()> luaUpdate;
    std::function<void()> luaOnDestroy;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
};
