#pragma once
// What the backend client needs of the UI shell above it, as hooks the composition installs: the tip
// (UIMgr::Tips) and the no-network panel in its main mode (UIMgr::ShowNoWifiPanel). Until installed,
// tips and the panel are written to the log. Tests install their own and start afresh through
// SingletonBaseRegistry::ResetAll.
#include <cstddef>
#include <functional>
#include <string>

class NetWorkHooks {
  public:
    using Tips = std::function<void(const std::string& text)>;
    using NoWifiPanel = std::function<void()>;

    static void SetTips(Tips hook);
    static void SetShowNoWifiPanel(NoWifiPanel hook);

    static void ShowTips(const std::string& text);
    static void ShowNoWifiPanel();
    static bool HasTips();
    static bool HasShowNoWifiPanel();
};
