/*
 * Wraps singletons and the loaded player record for the map's screens. The helpers that use the UI
 * root, the audio manager or the record check for it first, so a screen can call them while it is
 * absent.
 */
#include "map/MapTools.h"

#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/AnalyticsSDK.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"

namespace MapTools {

void Tip(const std::string& key) {
    if (UIMgr* ui = UIMgr::Instance()) {
        ui->Tips(LocalText(key));
    } else {
        engine::Log::Info("Tip: " + LocalText(key));
    }
}

int NormalStageProgress() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->NormalStageProgress : 0;
}

int PlayProgress() {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return 0;
    // The 1 is written into the shared record, so after this call NormalStageProgress() returns 1
    // as well, where it returned 0 before.
    if (player->NormalStageProgress == 0) player->NormalStageProgress = 1;
    return player->NormalStageProgress;
}

int Energy() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->Phy() : 0;
}

void SetMapShown(bool shown) {
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->MapContainer) ui->MapContainer->gameObject()->SetActive(shown);
}

void ClickSound() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
}

AnalyticsSDK* Analytics() {
    return AnalyticsSDK::Instance();
}

}  // namespace MapTools
