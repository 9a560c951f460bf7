/*
 * Draws the table into an off-screen texture while a stage is edited and writes part of it as a
 * PNG. Awake builds the camera switched off, OnEditorEnter switches it on, and OnEditorExit runs
 * the base editor's exit before reading the last frame back through TakePicture, CreateFrom and
 * Save. The viewport set in Awake and the region read in CreateFrom must cover the same rows, or
 * pictures come out shifted.
 */
#include "editor/special/SpecialStageEditor.h"

#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/PngFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UIObject.h"
#include "match/GameCtl.h"
#include "stages/config/StageType.h"
#include "ui/UITheme.h"

namespace {

// Straight down on the table, its long side across the picture; the table with its rails fills
// the picture's 2:1.
const engine::Vector3 kTextureCameraPosition{0, 50, 0};
const engine::Vector3 kTextureCameraEuler{90, 0, 0};
constexpr float kTextureCameraSize = 9.4f;

}  // namespace

void SpecialStageEditor::Awake() {
    StageEditor::Awake();
    engine::GameObject* go = engine::GameObject::Create("TextureCamera");
    go->transform()->SetParent(transform(), false);
    go->transform()->SetPosition(kTextureCameraPosition);
    go->transform()->SetRotation(engine::Quaternion::Euler(kTextureCameraEuler));
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kTextureCameraSize;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = UITheme::NavyDeep;
    // Inverting the single bit keeps each layer but the UI one in the picture.
    camera->cullingMask = ~(1 << engine::ui::kUILayer);
    camera->targetTexture = std::make_shared<engine::RenderTexture>(kTextureWidth, kTextureHeight);
    // Only the picture's rows are drawn.
    const float rows = static_cast<float>(kTextureHeight);
    // The viewport is given as fractions of the texture: 64 / 1024 = 0.0625 for the bottom and 512
    // / 1024 = 0.5 for the height, so rows 64 to 575 are drawn. The division must be in floats,
    // since integers would give 0.
    camera->rect = {0, kPictureRow / rows, 1, static_cast<float>(kTextureHeight / 2) / rows};
    textureCamera = camera;
    go->SetActive(false);
}

void SpecialStageEditor::BuildTools(engine::Transform* canvas) {
    heroCondEdit = HeroCondEdit::Create(canvas);
    // The stage list, when open, covers the composer's button.
    engine::Transform* list = stageListComponent ? stageListComponent->transform() : nullptr;
    // Sibling indexes compare only children of one parent, so the walk climbs to the list's
    // ancestor directly under the canvas. It ends at null when there is none, and the button then
    // keeps its place.
    while (list && list->parent() != canvas)
        list = list->parent();
    if (list) heroCondEdit->toggleButton->transform()->SetSiblingIndex(list->GetSiblingIndex());
}

void SpecialStageEditor::OnEditorEnter() {
    engine::Log::Info("OnEditorEnter");
    if (textureCamera) textureCamera->gameObject()->SetActive(true);
}

void SpecialStageEditor::OnEditorExit() {
    // The stage goes with the table; its name is taken before.
    std::string name;
    // With no stage open the name stays empty, which skips the picture below.
    if (GameCtl* game = Game(); game && game->Stage && mode != EditorMode::NONE)
        name = StageTypeName(game->Stage->Type) + std::to_string(game->Stage->StageID);
    StageEditor::OnEditorExit();
    if (textureCamera) textureCamera->gameObject()->SetActive(false);
    // The texture still holds the last frame drawn before the table was cleared.
    if (!name.empty()) TakePicture((engine::DataFolder::Path() / name).string());
}

void SpecialStageEditor::TakePicture(const std::string& fileName) {
    const std::filesystem::path file = fileName + ".png";
    auto picture = CreateFrom(textureCamera ? textureCamera->targetTexture.get() : nullptr);
    if (!picture) {
        engine::Log::Warning("Picture: no frame was drawn, " + file.string() + " was not written");
        return;
    }
    std::error_code error;
    // With the error_code overload a folder that cannot be made throws nothing here.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    Save(file, *picture);
}

std::optional<engine::RgbPicture> SpecialStageEditor::CreateFrom(const engine::RenderTexture* texture) {
    if (!texture || !texture->HasFrame()) return std::nullopt;
    return texture->ReadPixels({0, kPictureRow, texture->width(), texture->height() / 2});
}

bool SpecialStageEditor::Save(const std::filesystem::path& path, const engine::RgbPicture& picture) {
    engine::Log::Info("Save Path:" + path.string());
    return engine::WritePng(path, picture);
}
