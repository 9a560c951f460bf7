#pragma once
// The scene "Loading": checks the network, logs in to the backend, initialises the configuration
// and the saved state, then loads "01_Main" (or the scene named by
// sceneAfterLoading) in the background while the bar climbs to 100.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "ui/SceneNames.h"

class Loading : public engine::Behaviour {
  public:
    // True once the loading routine has initialised the configuration and the saved state in this run.
    static inline bool isInit = false;
    // The scene start-up goes on to: the main scene, or the first-run wizard (billiards --wizard).
    static inline std::string sceneAfterLoading = kMainSceneName;

    std::shared_ptr<engine::AsyncOperation> loadSceneAsync;
    float currProgress = 0;

    engine::Ref<engine::ui::Slider> progressSlider;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::GameObject> noWifiPanelTemplate;
    engine::Ref<engine::Transform> tipsContainer;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void CheckNetworkAndLogin();
    void Login();
    void ShowNoNetwork();
    engine::Routine LoadingRoutine(float delay);
};
