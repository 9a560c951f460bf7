/*
 * Makes a fresh stage record holding a single ball of number 0, and names and loads preview
 * pictures. PreviewPath leaves off the extension because LoadSprite appends ".png" itself, so the
 * one's result fits the other.
 */
#include "editor/stage/StageEditorFactory.h"

#include "data/io/SavedFiles.h"
#include "engine/core/Random.h"

std::shared_ptr<Stage> StageEditorFactory::CreateStage(StageType type, int id) {
    auto stage = std::make_shared<Stage>();
    // The id is stored as given; nothing here checks whether another stage already uses it.
    stage->StageID = id;
    stage->Type = type;
    stage->BallList = CreateDefaultBall();
    return stage;
}

Stage::BallRecords StageEditorFactory::CreateDefaultBall() {
    auto ball = std::make_shared<Ball>();
    ball->ID = 0;
    ball->Number = 0;
    ball->Rotate = {engine::Random::Range(20.0f, 50.0f), 0, 0};
    return {ball};
}

std::string StageEditorFactory::PreviewPath(const Stage& stage) {
    return SavedFiles::DataFolderText() + "/" + StageTypeName(stage.Type) + std::to_string(stage.StageID);
}

std::shared_ptr<engine::Sprite> StageEditorFactory::LoadSprite(const std::string& path) {
    auto sprite = engine::Sprite::FromPngFile(path + ".png");
    if (!sprite) return nullptr;
    sprite->pivotX = 0;
    sprite->pivotY = 0;
    sprite->pixelsPerUnit = 100;
    return sprite;
}
