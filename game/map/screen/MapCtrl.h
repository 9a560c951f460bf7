#pragma once
// One page of the node map: applies its row (background, path, level nodes) and, while enabled,
// answers a scene change by adding the page of the player's scene.
#include <any>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"
#include "map/screen/CellData.h"
#include "map/screen/MapCell.h"

class MapCtrl : public engine::Behaviour {
  public:
    static inline const std::string kTextureFolder = "Maps/Textures/";
    // Scene changes to a higher scene id are refused with the "last scene" tip.
    static constexpr int kLastSceneId = 13;
    static constexpr float kBackgroundDelay = 1.0f;

    engine::Ref<engine::ui::Image> _imgBackground;
    engine::Ref<MapCell> _mapCell;
    bool flag = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(const CellData& mapData);
    void RemoveUnlockSceneEvent();

  private:
    void SetBackground(const std::string& iconName);
    void OnCellActive(const CellData& data) { SetBackground(data.MapIcon); }
    void OnSceneChange(const std::any& sceneId);
};
