/*
 * Creates popups from named templates and hands them back ready to use. The three public methods
 * differ only in the container they pass to Make, which loads, instantiates and initialises the
 * window. Callers must expect null when the template is missing or carries no popup.
 */
#include "map/popups/MapUIMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"

::PopupWindow* MapUIMgr::PopupWindow(const std::string& uiName, std::any args,
                                     std::vector<::PopupWindow::CallBack> callBack) {
    return Make(_popupContainer.Get(), uiName, std::move(args), std::move(callBack));
}

::PopupWindow* MapUIMgr::PopupWindowGlobal(const std::string& uiName, std::any args,
                                           std::vector<::PopupWindow::CallBack> callBack) {
    return Make(_globalPopupContainer.Get(), uiName, std::move(args), std::move(callBack));
}

::PopupWindow* MapUIMgr::PopupWindowGlobal2(const std::string& uiName, std::any args,
                                            std::vector<::PopupWindow::CallBack> callBack) {
    return Make(_global2PopupContainer.Get(), uiName, std::move(args), std::move(callBack));
}

::PopupWindow* MapUIMgr::Make(engine::Transform* container, const std::string& uiName, std::any args,
                              std::vector<::PopupWindow::CallBack> callBack) {
    auto found = engine::Resources::Load<engine::GameObject>(uiName);
    if (!found) {
        engine::Log::Errorf("MapUIMgr: no popup template {}", uiName);
        return nullptr;
    }
    // A container that is not set falls back to this object's own transform, so the popup still
    // has a parent.
    engine::GameObject* popup = engine::Instantiate(found.get(), container ? container : transform());
    auto* window = popup->GetComponent<::PopupWindow>();
    if (!window) {
        engine::Log::Errorf("MapUIMgr: the template {} carries no popup", uiName);
        // The instance is already in the scene, so it is removed before giving up.
        engine::Destroy(popup);
        return nullptr;
    }
    // Init runs before the pointer is returned, so a caller's stored window is not yet set while
    // it works.
    window->Init(std::move(args), std::move(callBack));
    return window;
}
