/*
 * Gives the ad windows their click sound and tips. Without an audio manager the click is silent,
 * and without a UI manager the tip goes to the log.
 */
#include "services/windows/AdsWindowTools.h"

#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"

namespace AdsWindowTools {

void ClickSound() {
    if (auto* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
}

void Tip(const std::string& key) {
    if (auto* ui = UIMgr::Instance()) {
        ui->Tips(LocalText(key));
    } else {
        engine::Log::Info("Tip: " + LocalText(key));
    }
}

}  // namespace AdsWindowTools
