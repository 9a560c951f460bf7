/*
 * Dresses one map page from its table row and, while the page is enabled, reacts to scene changes.
 * Init hands the same row to the path, node and building components, as far as the page has them.
 * A scene change goes up the hierarchy to SceneMgr, which adds the page; it also sets flag, which
 * puts off this page's next background.
 */
#include "map/screen/MapCtrl.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "map/MapTools.h"
#include "map/buildings/BuildingContainerCtrl.h"
#include "map/nodes/NodesContainerCtrl.h"
#include "map/screen/MapPathCtrl.h"
#include "map/screen/SceneMgr.h"
#include "ui/SpriteAtlas.h"

void MapCtrl::Awake() {
    if (!_imgBackground) _imgBackground = GetComponent<engine::ui::Image>();
    if (_mapCell) _mapCell->onCellActive.Add(this, &MapCtrl::OnCellActive);
}

void MapCtrl::OnEnable() {
    EventMgr::Add(GameEvent::SceneChange, this, &MapCtrl::OnSceneChange);
}

void MapCtrl::OnDisable() {
    RemoveUnlockSceneEvent();
}

void MapCtrl::RemoveUnlockSceneEvent() {
    EventMgr::Remove(GameEvent::SceneChange, this, &MapCtrl::OnSceneChange);
}

void MapCtrl::Init(const CellData& mapData) {
    SetBackground(mapData.MapIcon);
    // The path comes before the nodes and buildings, so the active path index is already set if
    // they ask for its points.
    if (auto* path = GetComponent<MapPathCtrl>()) path->SetPath(mapData.MapPath);
    if (auto* nodes = GetComponent<NodesContainerCtrl>()) nodes->Init(mapData);
    if (auto* buildings = GetComponent<BuildingContainerCtrl>()) buildings->Init(mapData);
}

void MapCtrl::SetBackground(const std::string& iconName) {
    auto sprite = LoadSpriteIfPresent(kTextureFolder + iconName);
    if (!flag) {
        if (_imgBackground) _imgBackground->SetSprite(std::move(sprite));
        return;
    }
    // The delayed call holds its own copies of the reference and the sprite, and tests the image
    // again because it may be gone a second later.
    engine::Ref<engine::ui::Image> image = _imgBackground;
    Invoke(
        "MapCtrl.Background",
        [image, sprite] {
            if (image) image->SetSprite(sprite);
        },
        kBackgroundDelay);
    flag = false;
}

void MapCtrl::OnSceneChange(const std::any& sceneId) {
    flag = true;
    const int* id = std::any_cast<int>(&sceneId);
    if (!id) {
        engine::Log::Error("MapCtrl: a scene change without a scene id");
        return;
    }
    if (*id > kLastSceneId) {
        MapTools::Tip("last scene");
        return;
    }
    engine::Transform* t = transform();
    // SceneMgr is looked up exactly three parents above the page; an extra level in the hierarchy
    // would end in the error below.
    for (int i = 0; i < 3 && t; ++i)
        t = t->parent();
    auto* scenes = t ? t->GetComponent<SceneMgr>() : nullptr;
    const auto& player = UserDataMgr::PlayerData();
    if (!scenes || !player) {
        engine::Log::Error("MapCtrl: no scene manager above the page");
        return;
    }
    // The event's id serves only the bound check; the page added is the one of the saved
    // NowSceneId.
    scenes->GotoScene(std::to_string(player->NowSceneId));
}
