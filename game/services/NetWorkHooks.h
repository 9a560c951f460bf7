#pragma once
// What the backend client needs of the UI shell and the saved player record, as replaceable hooks
// until those parts install theirs: the tip (UIMgr::Tips), the no-network panel in its main mode
// (UIMgr::ShowNoWifiPanel) and the number of stages in the player's all-combo record
// (NormalStarStageAllCombo). Until installed, tips and the panel are written to the log and the
// all-combo count is 0. Tests install their own and start afresh through SingletonBaseRegistry::ResetAll.
#include <cstddef>
#include <functional>
#include <string>

class NetWorkHooks {
  public:
    using Tips = std::function<void(const std::string& text)>;
    using NoWifiPanel = std::function<void()>;
    using AllComboCount = std::function<size_t()>;

    static void SetTips(Tips hook);
    static void SetShowNoWifiPanel(NoWifiPanel hook);
    static void SetAllComboStageCount(AllComboCount hook);

    static void ShowTips(const std::string& text);
    static void ShowNoWifiPanel();
    static size_t AllComboStageCount();
};
