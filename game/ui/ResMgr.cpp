/*
 * Fits the table cameras to the screen when the component is enabled, turns the ball and cue
 * camera holders on and off with the stage events, and turns ids into resource paths for sprites.
 * Flags and city icons come out of atlases cached by path, while the other icons are loaded as
 * single sprites. The camera references have to be filled in before OnEnable runs, because the
 * sizes are set there.
 */
#include "ui/ResMgr.h"

#include "core/EventMgr.h"
#include "engine/render/Screen.h"

float ResMgr::TableCameraSize() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (width <= 0) return kTableCameraSize;
    // Size times width over height stays at 22 / 1.7777, about 12.4, so a taller screen shows more
    // along its height and the same across its width. The check above keeps a zero width out of
    // the division.
    return height / width / kReferenceAspect * kTableCameraSize;
}

void ResMgr::OnEnable() {
    const float size = TableCameraSize();
    for (engine::Camera* camera : {CameraCue.Get(), CameraBall.Get(), MainCamera.Get()})
        if (camera) camera->orthographicSize = size;
    EventMgr::Add(GameEvent::StageLoadComplete, this, &ResMgr::OnStageLoadComplete);
    EventMgr::Add(GameEvent::ClearStage, this, &ResMgr::OnClearStage);
}

// Mirrors OnEnable: a listener added there needs its Remove here with the same arguments.
void ResMgr::OnDisable() {
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &ResMgr::OnStageLoadComplete);
    EventMgr::Remove(GameEvent::ClearStage, this, &ResMgr::OnClearStage);
}

void ResMgr::OnStageLoadComplete(const std::any&) {
    SetStageCameras(true);
}

void ResMgr::OnClearStage(const std::any&) {
    SetStageCameras(false);
}

void ResMgr::SetStageCameras(bool on) {
    if (go_camera_ball) go_camera_ball->SetActive(on);
    if (go_camera_cue) go_camera_cue->SetActive(on);
}

std::shared_ptr<SpriteAtlas> ResMgr::GetSpriteAtlas(const std::string& path) {
    // A null entry counts as found, so a path that failed once is not loaded again.
    if (auto it = spriteAtlasDict.find(path); it != spriteAtlasDict.end()) return it->second;
    auto atlas = SpriteAtlas::Load(path);
    spriteAtlasDict[path] = atlas;
    return atlas;
}

std::shared_ptr<engine::Sprite> ResMgr::LoadCountryIcon(int countryID) {
    return LoadSpriteIfPresent("Textures/CountryIcon/" + std::to_string(countryID));
}

std::shared_ptr<engine::Sprite> ResMgr::LoadFlag(int countryID) {
    auto atlas = GetSpriteAtlas("Textures/Flag/Sprite Atlas");
    return atlas ? atlas->GetSprite("Flag_" + std::to_string(countryID)) : nullptr;
}

std::shared_ptr<engine::Sprite> ResMgr::LoadCountryBG(int countryID) {
    return LoadSpriteIfPresent("Textures/CountryBG/CountryBG_" + std::to_string(countryID));
}

std::shared_ptr<engine::Sprite> ResMgr::LoadCityIcon(int cityID) {
    auto atlas = GetSpriteAtlas("Textures/CityIcon/Sprite Atlas");
    return atlas ? atlas->GetSprite("CityIcon_" + std::to_string(cityID)) : nullptr;
}

std::shared_ptr<engine::Sprite> ResMgr::LoadItemIcon(int itemID) {
    return LoadSpriteIfPresent("GameItem/" + std::to_string(itemID));
}

std::shared_ptr<engine::Sprite> ResMgr::LoadWorldMapBuildingIcon(int buildingID, int lv) {
    // Building 3 at level 2 gives "Maps/Textures/building_3_2".
    return LoadSpriteIfPresent("Maps/Textures/building_" + std::to_string(buildingID) + "_" +
                               std::to_string(lv));
}

std::shared_ptr<engine::Sprite> ResMgr::LoadBossHeadIcon(const std::string& headIcon) {
    return LoadSpriteIfPresent("Textures/Boss/HeadIcon/" + headIcon);
}

std::shared_ptr<engine::Sprite> ResMgr::LoadBossColorFrame(const std::string& color) {
    return LoadSpriteIfPresent("Textures/Boss/Color/" + color);
}
