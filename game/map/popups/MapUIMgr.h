#pragma once
// The popup spawner on the UI root: popups made from templates in one of three containers, the map
// popups, the global popups and a second global layer for reward lists that stand above the rest.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "ui/PopupWindow.h"

class MapUIMgr : public engine::Behaviour {
  public:
    // The spawner of the running scene, or null.
    static MapUIMgr* Instance() { return instance_.Get(); }

    engine::Ref<engine::Transform> _popupContainer;
    engine::Ref<engine::Transform> _globalPopupContainer;
    engine::Ref<engine::Transform> _global2PopupContainer;

    void Awake() override { instance_ = this; }

    // The popup made from template uiName in that container and given its argument and actions;
    // null (logged) when the template is missing or carries no PopupWindow.
    ::PopupWindow* PopupWindow(const std::string& uiName, std::any args,
                               std::vector<::PopupWindow::CallBack> callBack);
    ::PopupWindow* PopupWindowGlobal(const std::string& uiName, std::any args,
                                     std::vector<::PopupWindow::CallBack> callBack);
    ::PopupWindow* PopupWindowGlobal2(const std::string& uiName, std::any args,
                                      std::vector<::PopupWindow::CallBack> callBack);

  private:
    ::PopupWindow* Make(engine::Transform* container, const std::string& uiName, std::any args,
                        std::vector<::PopupWindow::CallBack> callBack);

    static inline engine::Ref<MapUIMgr> instance_;
};
