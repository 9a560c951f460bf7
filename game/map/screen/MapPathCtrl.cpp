/*
 * Shows one of several prepared paths and hands out the child positions of the active one. The
 * path number comes from the page's row, through SetPath or the cell's activation, and is
 * remembered in _activePathIndex, which both getters use.
 */
#include "map/screen/MapPathCtrl.h"

namespace {

// Gives an empty list for an index outside the groups or an unset group, so callers must expect no
// points.
std::vector<engine::Vector3> ChildPositions(const std::vector<engine::Ref<engine::GameObject>>& groups,
                                            int index) {
    std::vector<engine::Vector3> points;
    if (index < 0 || static_cast<size_t>(index) >= groups.size() || !groups[static_cast<size_t>(index)])
        return points;
    engine::Transform* group = groups[static_cast<size_t>(index)]->transform();
    for (int i = 0; i < group->childCount(); ++i)
        points.push_back(group->GetChild(i)->position());
    return points;
}

}  // namespace

void MapPathCtrl::Awake() {
    if (_mapCell) _mapCell->onCellActive.Add(this, &MapPathCtrl::OnCellActive);
}

void MapPathCtrl::SetPath(int type) {
    for (size_t i = 0; i < _arrPath.size(); ++i) {
        const bool shown = static_cast<int>(i) == type;
        if (_arrPath[i]) _arrPath[i]->SetActive(shown);
        // Both lists share one index, but the building list may be shorter. With three paths and
        // type 1, entries 0 and 2 are hidden and entry 1 is shown.
        if (i < _arrBuildingPoints.size() && _arrBuildingPoints[i]) _arrBuildingPoints[i]->SetActive(shown);
        if (shown) _activePathIndex = type;
    }
}

std::vector<engine::Vector3> MapPathCtrl::GetActiveNodePath() const {
    return ChildPositions(_arrPath, _activePathIndex);
}

std::vector<engine::Vector3> MapPathCtrl::GetActiveBuildingPoints() const {
    return ChildPositions(_arrBuildingPoints, _activePathIndex);
}
