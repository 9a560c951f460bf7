/*
 * Chooses its output on each call: without a UI root, the text goes to the log after "Tip: ".
 */
#include "shop/ShopTips.h"

#include "engine/core/Log.h"
#include "ui/UIMgr.h"

namespace ShopTips {

void Show(const std::string& text) {
    if (auto* ui = UIMgr::Instance()) {
        ui->Tips(text);
    } else {
        engine::Log::Info("Tip: " + text);
    }
}

}  // namespace ShopTips
