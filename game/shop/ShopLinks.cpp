/*
 * Opens shop popups through the installed link, or builds them under the window container when
 * none is installed. In both cases the caller gets the popup or null, so the result needs a check.
 */
#include "shop/ShopLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "ui/WindowMgr.h"

PopupWindow* ShopLinks::PopupWindowGlobal(const std::string& uiName, std::any args,
                                          std::vector<PopupWindow::CallBack> callBacks) {
    if (popupWindowGlobal) return popupWindowGlobal(uiName, std::move(args), std::move(callBacks));
    return PopupUnderWindows(uiName, std::move(args), std::move(callBacks));
}

PopupWindow* ShopLinks::PopupUnderWindows(const std::string& uiName, std::any args,
                                          std::vector<PopupWindow::CallBack> callBacks) {
    WindowMgr* windows = WindowMgr::Instance();
    auto found = engine::Resources::Load<engine::GameObject>(uiName);
    if (!windows || !windows->windowContainer || !found) {
        engine::Log::Errorf("Shop: the popup {} cannot be made", uiName);
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(found.get(), windows->windowContainer.Get());
    auto* popup = made->GetComponent<PopupWindow>();
    if (!popup) {
        engine::Log::Errorf("Shop: the template {} carries no popup", uiName);
        // The copy already sits under the container, so it is destroyed before returning null;
        // otherwise a stray object would remain there.
        engine::Destroy(made);
        return nullptr;
    }
    // The arguments and callbacks are moved into the popup, so they must not be read after this
    // call.
    popup->Init(std::move(args), std::move(callBacks));
    return popup;
}
