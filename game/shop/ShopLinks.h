#pragma once
// What the shop needs of the map above it: the popup layer of the map's UI and the node map's
// flying bird. Each link is empty until the map installs it; an empty link gives the default named
// beside it.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "ui/PopupWindow.h"

struct ShopLinks {
    using OpenPopup = std::function<PopupWindow*(const std::string& uiName, std::any args,
                                                 std::vector<PopupWindow::CallBack> callBacks)>;

    // MapUIMgr::PopupWindowGlobal (default: the popup is made under the window container).
    static inline OpenPopup popupWindowGlobal;
    // Sets MapContainerCtrl::showBird (default: nothing).
    static inline std::function<void(bool show)> setMapBird;

    // The popup made through popupWindowGlobal, or else by PopupUnderWindows.
    static PopupWindow* PopupWindowGlobal(const std::string& uiName, std::any args,
                                          std::vector<PopupWindow::CallBack> callBacks);
    // The popup made from the template uiName under the window manager's container and given its
    // argument and actions; null (logged) without one.
    static PopupWindow* PopupUnderWindows(const std::string& uiName, std::any args,
                                          std::vector<PopupWindow::CallBack> callBacks);
    static void SetMapBird(bool show) {
        if (setMapBird) setMapBird(show);
    }

    // Empties every link (tests).
    static void Reset() {
        popupWindowGlobal = nullptr;
        setMapBird = nullptr;
    }
};
