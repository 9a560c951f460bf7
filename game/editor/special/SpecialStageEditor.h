#pragma once
// The stage editor that also takes pictures of the table for the editor's lists: one of the stage
// when the author leaves it ("<type name><id>.png" in the data folder) and one of a ball template
// when it is saved. A texture camera above the table draws into a render texture while a stage is
// open; a picture is the texture's width by half its height, read from row 64 up. Without a
// renderer (headless) no frame is drawn and no picture is written.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "editor/special/HeroCondEdit.h"
#include "editor/stage/StageEditor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

class SpecialStageEditor : public StageEditor {
  public:
    // The texture camera's render texture: its pictures (1024 x 512) hold the whole table.
    static constexpr int kTextureWidth = 1024;
    static constexpr int kTextureHeight = 1024;
    // The first row of a picture in the render texture, from the bottom.
    static constexpr int kPictureRow = 64;

    engine::Ref<engine::Camera> textureCamera;
    // The hero-condition composer of the tool layer (set by BuildTools).
    engine::Ref<HeroCondEdit> heroCondEdit;

    void Awake() override;
    // The composer and the button that shows and hides it, on the tool layer.
    void BuildTools(engine::Transform* canvas);

    void OnEditorEnter() override;
    void OnEditorExit() override;
    void TakePicture(const std::string& fileName) override;

    // The picture of a render texture's last frame: its width by half its height from row 64; none
    // without a frame.
    static std::optional<engine::RgbPicture> CreateFrom(const engine::RenderTexture* texture);
    // Writes the picture as a PNG, replacing any file; logs "Save Path:" and the path.
    static bool Save(const std::filesystem::path& path, const engine::RgbPicture& picture);
};
