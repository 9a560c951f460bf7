#pragma once
// New stage records for the stage editor, and where their preview pictures live.
#include <memory>
#include <string>

#include "engine/res/Sprite.h"
#include "stages/config/Stage.h"

class BallTemplate;
class BallTemplateComponent;
class StageEditorFactory {
  public:
    // StageID id, Type type and one default cue ball; no obstacles, start pocket 0, table 0.
    static std::shared_ptr<Stage> CreateStage(StageType type, int id);
    // The cue ball alone at the centre, turned a random 20-50 degrees about x.
    static Stage::BallRecords CreateDefaultBall();
    // "<data folder>/<type name><id>" (without ".png"): the stage's preview picture.
    static std::string PreviewPath(const Stage& stage);

    // A template list item (not yet parented): for a template its id as the label and its picture
    // "<data folder>/BallTemplate<id>.png" when one exists; none gives the blank item of "new".
    static BallTemplateComponent* CreateBallTemplateComponent(const BallTemplate* ballTemplate);
    // The picture "<path>.png" as a sprite (pivot at its lower left, 100 pixels a unit), read at
    // once; none when the file does not exist.
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
};
