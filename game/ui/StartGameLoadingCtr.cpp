/*
 * Switches the loading screen between g1 and g2 once PlayerInfoInitFinish reports the player
 * record, listening only while the component is enabled.
 */
#include "ui/StartGameLoadingCtr.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"

void StartGameLoadingCtr::OnEnable() {
    EventMgr::Add(GameEvent::PlayerInfoInitFinish, this, &StartGameLoadingCtr::OnPlayerInfoInitFinish);
}

void StartGameLoadingCtr::OnDisable() {
    EventMgr::Remove(GameEvent::PlayerInfoInitFinish, this, &StartGameLoadingCtr::OnPlayerInfoInitFinish);
}

void StartGameLoadingCtr::OnPlayerInfoInitFinish(const std::any&) {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return;
    if (player->FirIntoGame) {
        if (g1) g1->SetActive(true);
        if (g2) g2->SetActive(false);
        return;
    }
    if (g1) g1->SetActive(false);
    if (g2) g2->SetActive(true);
    int scene = player->UnlockSceneId;
    // Scene ids count from 1, so scene 2 takes bg_list[1]. An id outside the list leaves the
    // image's present sprite.
    if (bg_image && scene >= 1 && scene <= static_cast<int>(bg_list.size()))
        bg_image->SetSprite(bg_list[static_cast<size_t>(scene - 1)]);
}
