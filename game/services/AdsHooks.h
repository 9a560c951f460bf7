#pragma once
// What the ad layer needs of the UI shell, installed by the composition: the debug tip
// (UIMgr::TipsDebug) that the secondary network's handlers show. Until installed the tip goes to the
// log. SingletonBaseRegistry::ResetAll uninstalls it (tests start afresh).
#include <functional>
#include <string>

class AdsHooks {
  public:
    using TipsDebug = std::function<void(const std::string& content)>;

    static void SetTipsDebug(TipsDebug hook);
    static bool HasTipsDebug();
    static void ShowTipsDebug(const std::string& content);
};
