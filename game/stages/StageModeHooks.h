#pragma once
// What the ring modes ask of the map above them: its popup containers and the reward list. The map
// installs the slots when the game is composed; an empty slot opens nothing (logged by the caller).
// SingletonBaseRegistry::ResetAll empties them (tests start afresh).
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/SingletonBase.h"
#include "ui/PopupWindow.h"

class StageModeHooks : public SingletonBase<StageModeHooks> {
  public:
    using OpenPopup = std::function<::PopupWindow*(const std::string& uiName, std::any args,
                                                   std::vector<::PopupWindow::CallBack>)>;

    // The popup made in the map's popup container (MapUIMgr::PopupWindow).
    OpenPopup PopupWindow;
    // The popup made in the global popup container (MapUIMgr::PopupWindowGlobal).
    OpenPopup PopupWindowGlobal;
    // The reward list "Maps/RewardsWindow" with one item in the global container; its button runs
    // onButton.
    std::function<::PopupWindow*(int itemID, int amount, ::PopupWindow::CallBack onButton)> OpenReward;
};
