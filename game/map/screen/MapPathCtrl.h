#pragma once
// The drawn paths of a map page: one path object per kind of page, whose children are the points
// the page's level nodes stand on, and one group of building points per path. One path shows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "map/screen/CellData.h"
#include "map/screen/MapCell.h"

class MapPathCtrl : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> _arrPath;
    std::vector<engine::Ref<engine::GameObject>> _arrBuildingPoints;
    int _activePathIndex = 0;
    engine::Ref<MapCell> _mapCell;

    void Awake() override;

    void Init(const CellData& mapData) { SetPath(mapData.MapPath); }
    // Shows path `type` and its building points and hides the others; a type outside the paths
    // hides them all and keeps the active index.
    void SetPath(int type);
    std::vector<engine::Vector3> GetActiveNodePath() const;
    std::vector<engine::Vector3> GetActiveBuildingPoints() const;

  private:
    void OnCellActive(const CellData& data) { SetPath(data.MapPath); }
};
