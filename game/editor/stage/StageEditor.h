#pragma once
// The stage editor: authors the saved stage files on the live table of the match controller. The
// author picks a stage type, opens a stage (GameCtl::LoadStage in editor mode), moves its balls and
// obstacles, test-plays it with the real match and pocket events, and leaves, which saves it.
// What is saved lives in the placement records, apart from the live table.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "editor/records/EditorBallManager.h"
#include "editor/records/EditorObstacleManager.h"
#include "editor/schedule/SiteConfigComponent.h"
#include "editor/stage/StageListComponent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/BagType.h"
#include "stages/config/Stage.h"
#include "stages/config/StageLoader.h"
#include "stages/config/StageType.h"

class BallCtlBase;

class ConfigHelper;
class GameCtl;
class ObstacleCtl;
namespace engine {
class GameObject;
}

class StageEditor : public engine::Behaviour {
  public:
    enum class EditorMode { NONE = 0, EDITORMODE = 1, TESTMODE = 2 };

    // The placement box on the table plane (x along the table, z across).
    float xMin = -14.4f, xMax = 14.4f, zMin = -7, zMax = 7;
    EditorMode mode = EditorMode::NONE;
    EditorBallManager editorBallManager;
    EditorObstacleManager editorObstacleManager;
    BagType startBagType = BagType::LeftTop;
    StageType curStageType = StageType::NormalThreeStar;
    int stageID = 0;
    // 0 until a stage has been opened.
    int tableID = 0;
    std::optional<StageLoader::StageList> stageList;
    StageLoader loader;
    // The schedule test play hands to the pocket events; none lets the manager look it up.
    std::shared_ptr<ConfigHelper> schedule;

    // The tool's windows (set by BuildWindows).
    engine::Ref<StageListComponent> stageListComponent;
    engine::Ref<engine::GameObject> editorPanel;
    engine::Ref<engine::ui::Button> enterButton, exitButton, startTestButton, _btnChangeStartBagBtn;
    engine::Ref<engine::ui::Text> _txtSelected;
    // The pocket-event schedule panel: loaded on entering a stage, its document handed to test play
    // (schedule), saved on leaving.
    engine::Ref<SiteConfigComponent> siteConfig;

    // Hides and shows the node map for the table (the tool's composition sets it).
    std::function<void(bool)> showMap;

    void Awake() override;
    // The list window and the editor panel under the canvas, wired to the editor.
    void BuildWindows(engine::Transform* canvas);
    static engine::Color GetStageTextColor(StageType type);
    void OpenStageListWindow();
    void EnterEditorMode(int id);

    // The type's stages: shipped ones with the saved ones merged over them (none without a file).
    std::optional<StageLoader::StageList> LoadStageList(StageType type);
    // The switch button's cycle: 80 -> 90 -> 10 -> 20 -> 30 -> 40 -> 70 -> 80, with the new label.
    static std::pair<StageType, std::string> NextStageType(StageType from);
    // Switches curStageType and reloads its list; returns the switch button's text.
    std::string SwitchStageType();
    // A new stage after the largest id of the type, saved at once; its id.
    int NewStage();

    // "起始袋口：" and the pocket's label.
    static std::string StartBagText(BagType bag);
    void NextBagType();

    EditorMode GetCurrentMode() const { return mode; }
    void SetMode(EditorMode m);
    // The test button: editing <-> test play; nothing before a stage is open.
    void TriggerMode();
    // Opens stageID of curStageType on the table and fills the records from it.
    bool OnEditorInit();
    // Writes the records, table and start pocket into the stage and saves it to the type's file.
    bool SaveStage(Stage& stage);

    // Leaving: saves the stage, clears the table, pocket events on again for later matches.
    void ExitEditorMode();
    // Hooks of the editor's variants: entering a stage, leaving it, and a picture of the table
    // written to fileName (".png" added); the base editor takes no pictures.
    virtual void OnEditorEnter() {}
    virtual void OnEditorExit();
    virtual void TakePicture(const std::string& fileName) { (void)fileName; }

    // Editing the live table (the records kept in step).
    // One jStick event: moved by the rounded step, refused near more than one ball.
    bool OnJoyStickMove(engine::GameObject* selected, const engine::Vector2& v);
    // One jStickMini event on an obstacle: x scales by 0.01, y turns by 0.3 degrees (beyond 0.2).
    void OnJoyStickMiniMove(engine::GameObject* selected, const engine::Vector2& v);
    // The rotate button: 45 degrees about the vertical axis, stored.
    void RotateSelected(engine::GameObject* selected);
    // A release: outside the box a ball or obstacle goes with its record (the cue ball goes back to
    // its record instead); inside, its record takes the new place.
    void ChangeBallPosition(engine::GameObject* selected);
    void ChangeRotation(engine::GameObject* selected);
    void RemoveBallFromTable(BallCtlBase* ball, bool removeFromInfo);
    void RemoveObstacleFromTable(ObstacleCtl* obstacle, bool removeFromInfo);

    // Status texts of a selection.
    static std::string BallStatusText(int id, const engine::Vector3& position, const engine::Vector3& cue,
                                      bool isCue);
    static std::string ObstacleStatusText(const engine::Vector3& position);
    // One joystick move event: v / 50, rounded to 2 decimals (halves away from zero).
    static engine::Vector3 JoystickStep(const engine::Vector2& v);
    // Bounds inclusive: a release outside deletes (the cue ball goes back to its record instead).
    bool InBox(const engine::Vector3& position) const;

  protected:
    GameCtl* Game() const;
    void UpdateUI(EditorMode m);
    bool entered = false;
    void UpdateStage(EditorMode m, bool init);
};
