#pragma once
// The scene's cameras, shared materials and reflection anchors: sizes the table cameras to the
// screen, switches the ball and cue cameras with the stage, and loads icons by id.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/res/Sprite.h"
#include "ui/SpriteAtlas.h"

class ResMgr : public engine::Behaviour {
  public:
    // The table camera's size on a 16:9 portrait screen, and that screen's height over width.
    static constexpr float kTableCameraSize = 22.0f;
    static constexpr float kReferenceAspect = 1.7777f;

    // The ResMgr woken last; null when none is alive.
    static ResMgr* Instance() { return instance_.Get(); }

    engine::Ref<engine::Camera> UICamera;
    // The orthographic table camera.
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::Camera> CameraBall;
    engine::Ref<engine::Camera> CameraCue;
    engine::Ref<engine::Camera> Camera3D;
    engine::Ref<engine::GameObject> VirtualCamera;
    std::vector<engine::Ref<engine::GameObject>> vitrualCameraList;
    int virtualCameraIndex = 0;
    std::shared_ptr<engine::Material> material_DefaultGrey;
    std::shared_ptr<engine::PhysicMaterial> physicMaterial_edge;
    // Holders of the ball and cue cameras, on only while a stage is loaded.
    engine::Ref<engine::GameObject> go_camera_ball;
    engine::Ref<engine::GameObject> go_camera_cue;
    engine::Ref<engine::Transform> reflectionBall;
    engine::Ref<engine::Transform> reflectionCue;
    engine::Ref<engine::Transform> reflectionCorner;
    engine::Ref<engine::Transform> reflectionTable;
    engine::Ref<engine::Transform> reflectionGoldBall;
    // Atlases loaded so far; a missing one is kept as null.
    std::map<std::string, std::shared_ptr<SpriteAtlas>> spriteAtlasDict;

    // (screen height / screen width) / 1.7777 x 22: about 22 on 1080 x 1920, 26.8 on 1080 x 2340.
    static float TableCameraSize();

    std::shared_ptr<SpriteAtlas> GetSpriteAtlas(const std::string& path);
    std::shared_ptr<engine::Sprite> LoadCountryIcon(int countryID);
    std::shared_ptr<engine::Sprite> LoadFlag(int countryID);
    std::shared_ptr<engine::Sprite> LoadCountryBG(int countryID);
    std::shared_ptr<engine::Sprite> LoadCityIcon(int cityID);
    std::shared_ptr<engine::Sprite> LoadItemIcon(int itemID);
    std::shared_ptr<engine::Sprite> LoadWorldMapBuildingIcon(int buildingID, int lv);
    std::shared_ptr<engine::Sprite> LoadBossHeadIcon(const std::string& headIcon);
    std::shared_ptr<engine::Sprite> LoadBossHeadIcon(int headIcon) {
        return LoadBossHeadIcon(std::to_string(headIcon));
    }
    std::shared_ptr<engine::Sprite> LoadBossColorFrame(const std::string& color);

    void Awake() override { instance_ = this; }
    // Sizes the table cameras and listens for stages being loaded and cleared.
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnStageLoadComplete(const std::any&);
    void OnClearStage(const std::any&);
    void SetStageCameras(bool on);

    static inline engine::Ref<ResMgr> instance_;
};
