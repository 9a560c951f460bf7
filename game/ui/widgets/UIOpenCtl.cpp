/*
 * Switches its own object on or off by whether the player's unlock set holds its type, checked on
 * enabling and on unlock events.
 */
#include "ui/widgets/UIOpenCtl.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "data/PlayerData.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"

// Not tied to enabling: UpdateUI can deactivate this object, and it must still hear the unlock
// that shows it.
void UIOpenCtl::Awake() {
    EventMgr::Add(GameEvent::PO_AddOpenUI, this, &UIOpenCtl::OnAddOpenUI);
}

void UIOpenCtl::OnDestroy() {
    EventMgr::Remove(GameEvent::PO_AddOpenUI, this, &UIOpenCtl::OnAddOpenUI);
}

bool UIOpenCtl::IsOpen(UIType type) {
    const auto& player = UserDataMgr::PlayerData();
    return player &&
           std::find(player->OpenUISet.begin(), player->OpenUISet.end(), type) != player->OpenUISet.end();
}

void UIOpenCtl::UpdateUI() {
    gameObject()->SetActive(IsOpen(uiType));
}

void UIOpenCtl::OnAddOpenUI(const std::any& argument) {
    // An argument of another type, or none, yields null and is ignored.
    const UIType* type = std::any_cast<UIType>(&argument);
    if (type && *type == uiType) UpdateUI();
}
