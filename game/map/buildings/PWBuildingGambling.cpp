/*
 * Shows the gamble price worked out from the building's UID and its failed count.
 */
#include "map/buildings/PWBuildingGambling.h"

#include <memory>

#include "engine/core/Log.h"
#include "map/buildings/BuildingNodeCtrl.h"
#include "map/model/buildings/BuildingNode.h"

void PWBuildingGambling::Init(std::any args, std::vector<CallBack> callBacks) {
    PopupWindow::Init(args, std::move(callBacks));
    // The pointer form of any_cast yields null for another type instead of throwing; an empty
    // shared_ptr is refused as well.
    const auto* building = std::any_cast<std::shared_ptr<BuildingNode>>(&_args);
    if (!building || !*building) {
        engine::Log::Error("PWBuildingGambling: the argument is no building");
        return;
    }
    if (_needGold)
        _needGold->SetText(
            std::to_string(BuildingNodeCtrl::GamblePrice((*building)->UID, (*building)->FailedCount)));
}
