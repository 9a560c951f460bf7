#pragma once
// What the services need of the UI shell above them, as hooks the composition installs: for the
// backend client the tip (UIMgr::Tips) and the no-network panel in its main mode
// (UIMgr::ShowNoWifiPanel), for the secondary ad network the debug tip (UIMgr::TipsDebug). Until
// installed, tips and the panel are written to the log. Tests install their own and start afresh
// through SingletonBaseRegistry::ResetAll.
#include <cstddef>
#include <functional>
#include <string>

class NetWorkHooks {
  public:
    using Tips = std::function<void(const std::string& text)>;
    using NoWifiPanel = std::function<void()>;

    static void SetTips(Tips hook);
    static void SetShowNoWifiPanel(NoWifiPanel hook);
    static void SetTipsDebug(Tips hook);

    static void ShowTips(const std::string& text);
    static void ShowNoWifiPanel();
    static void ShowTipsDebug(const std::string& text);
    static bool HasTips();
    static bool HasShowNoWifiPanel();
    static bool HasTipsDebug();
};
