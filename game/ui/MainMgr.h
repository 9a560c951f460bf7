#pragma once
// The main manager of "01_Main": frame rate, starting equipment, lobby music, the second load.
#include "engine/core/Component.h"

class MainMgr : public engine::Behaviour {
  public:
    static MainMgr* Instance() { return instance_.Get(); }
    // Initialises the configuration singletons in their fixed order, then loads the saved state.
    static void InitLocalData();

    bool showDebug = false;

    void Awake() override;
    void Start() override;

  private:
    static inline engine::Ref<MainMgr> instance_;
};
