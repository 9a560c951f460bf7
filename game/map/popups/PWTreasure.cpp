/*
 * Shows the stars won on a treasure or boss node by switching done marks on and blanking the
 * images beneath them. The star count in the TreasureInfo argument decides both the marks and
 * whether button 0 is offered.
 */
#include "map/popups/PWTreasure.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/ui/graphics/Text.h"
#include "map/MapAds.h"
#include "map/model/nodes/TreasureNode.h"

void PWTreasure::OnEnable() {
    MapAds::ShowBanner();
}

void PWTreasure::OnDestroy() {
    MapAds::CloseBanner();
}

void PWTreasure::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(arg, std::move(callBacks));
    const auto* info = std::any_cast<TreasureInfo>(&_args);
    if (!info) {
        engine::Log::Error("PWTreasure: the argument is no treasure info");
        return;
    }
    if (info->starAmount == 3) SetButtonActive(0, false);
    // Keeps the count from going negative before the cast to size_t, where -1 would become a huge
    // loop bound.
    const int stars = std::clamp(info->starAmount, 0, 3);
    for (size_t i = 0; i < static_cast<size_t>(stars); ++i) {
        if (i < _goDoneFlags.size() && _goDoneFlags[i]) _goDoneFlags[i]->SetActive(true);
        // Zero alpha makes the base image invisible while its object stays active.
        if (i < _imageBoxBase.size() && _imageBoxBase[i]) _imageBoxBase[i]->SetColor({0, 0, 0, 0});
    }
    if (start_btn) {
        if (auto* label = start_btn->GetComponentInChildren<engine::ui::Text>(true))
            label->SetText(LocalText("enter"));
    }
}
