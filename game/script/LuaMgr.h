#pragma once
// The scene's script host: when it wakes it keeps its object across scene loads and runs the scene
// script "mainscene" (after "main"); while enabled it relays four game events to script functions,
// each through its own cached callable.
#include <any>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class LuaMgr : public engine::Behaviour {
  public:
    using UpdateMallBuildWindowTopBridate = std::function<void()>;
    using ShowManagementSceneBridage = std::function<void()>;
    using HideManagementSceneBridage = std::function<void()>;
    using PlayMovieShowNextBridage = std::function<void()>;

    // The first LuaMgr that woke (null once it is destroyed).
    static LuaMgr* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // UpdateTitle -> UpdateMallBuildWindowTop, ShowMainScene -> ShowManagementScene,
    // HideMainScene -> HideManagementScene, ClickRedBag -> PlayMovieShowNext; the argument is ignored.
    void UpdateTitle(const std::any& argument);
    void ShowMainWindow(const std::any& argument);
    void HideMainWindow(const std::any& argument);
    void PlayMovieShowNext(const std::any& argument);

  private:
    UpdateMallBuildWindowTopBridate updateMallBuildWindowTopBridate;
    ShowManagementSceneBridage showManagementSceneBridage;
    HideManagementSceneBridage hideManagementSceneBridage;
    PlayMovieShowNextBridage playMovieShowNextBridage;

    static inline engine::Ref<LuaMgr> instance_;
};
