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

#include "editor/palettes/SamplePalettes.h"
#include "editor/records/EditorBallManager.h"
#include "editor/records/EditorObstacleManager.h"
#include "editor/schedule/SiteConfigComponent.h"
#include "editor/stage/StageListComponent.h"
#include "editor/templates/BallTemplateList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/kit/Joystick.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/BagType.h"
#include "stages/config/Obstacle.h"
#include "stages/config/Stage.h"
#include "stages/config/StageLoader.h"
#include "stages/config/StageType.h"

class BallCtlBase;
class EditorBall;
class EditorTable;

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

    // ---- Placing from the palettes, the free-spot search and the ball templates ----
    // A ball placed at this position is put on a free random spot instead.
    static inline const engine::Vector3 kNoPosition{0, 1, 0};
    // The free-spot search gives up after this many draws (the table is full).
    static constexpr int kMaxSpotDraws = 1000;
    static constexpr const char* kTableFullTip = "桌面已满，没有空位了";
    static constexpr const char* kNoTemplateTip = "请先选中一个模板";

    engine::Ref<SampleBallsContainer> sampleBallsContainer;
    engine::Ref<SampleTableContainer> sampleTablesContainer;
    engine::Ref<SampleObstacleContainer> sampleObjstacleContainer;
    engine::Ref<BallTemplateListComponent> ballTemplateListComponent;
    engine::Ref<engine::ui::Button> _btnOpenObstaclesList, _btnOpenBallTemplateList, _btnSaveBallTemplate,
        _btnAddBallTemplateToTable;
    // The template picked in the template list; -1 after its balls were added.
    int selectedBallTemplateID = 0;

    // The palettes (over the canvas, taking the palette items' messages), the template list and the
    // editor panel's buttons for them.
    void BuildPlacingWindows(engine::Transform* canvas);

    // A free spot in the placement box (y 0), or none after kMaxSpotDraws draws.
    std::optional<engine::Vector3> GetRandomPosition();
    // The same, logged.
    std::optional<engine::Vector3> GetRandomObstaclePosition();
    // A ball, the cue ball or an obstacle is too near the spot.
    static bool HasHit(const engine::Vector3& spot);
    // Makes ball ballNumber and places it (InitNewBall); with needUpdateInfo its record is added.
    // Null (nothing placed) when it cannot be made or no free spot is left.
    BallCtlBase* AddBallToTable(int id, int ballNumber, const engine::Vector3& pos, bool needUpdateInfo);
    // Id -1 takes a new id, kNoPosition a free random spot; the ball joins the match's lists and
    // gets its drag handle. False (the ball destroyed, a tip) when no free spot is left.
    bool InitNewBall(BallCtlBase* ball, engine::Vector3 pos, int id);
    void AddBallToGameCtl(BallCtlBase* ball);
    engine::GameObject* AddObstacleToTable(int id, ObstacleType type, const engine::Vector3& pos,
                                           const engine::Vector3& rotation, const engine::Vector3& scale,
                                           bool needUpdateInfo);
    // The table of tableID in place of the current one, the stage naming it.
    bool AddTableToStage();
    // The palettes' messages.
    void OnSampleBallClicked(int ballNumber);
    void OnSampleTableClicked(int id);
    void OnSampleObstacleClicked(ObstacleType type);
    // Brings the live table in line with the records after a (re)load.
    void InitTableBallByEditor();
    void InitTableObstaclesByEditor();
    void InitTableByEditor();

    // The saved templates, none without a file.
    static std::optional<std::vector<BallTemplate>> LoadTemplates();
    void OpenBallTemplateListWindow();
    void BallTemplateListComponent_onCloseClick();
    void ComTemplate_onClicked(BallTemplateComponent* item);
    // One unsaved "new" item at a time (once templates are saved).
    void NewTemplate_onClicked(BallTemplateComponent* item);
    // The largest saved template id + 1 (1 without templates).
    static int CreateNewTemplateID();
    // The button: the selected template takes the records' object balls, and its picture is taken.
    void SaveSelectedTemplate();
    bool SaveTemplate(int id);
    bool SaveTemplate(int id, const Stage::BallRecords& balls);
    static std::optional<Stage::BallRecords> GetTemplateBallList(int id);
    // The button: the selected template's balls onto the table, each with a new id.
    void AddTemplateBalls();

    // The on-screen controls of a selection and the selection itself (none when nothing is).
    engine::Ref<engine::kit::Joystick> jStick, jStickMini;
    engine::Ref<engine::ui::Button> rotateBtn;
    engine::Ref<engine::GameObject> selectedBall;

    // The move joystick, the scale-and-turn joystick and the rotate button under the canvas, hidden.
    void BuildControls(engine::Transform* canvas);
    // A stick held still keeps stepping the selection, one step a frame.
    void Update() override;
    // A drag handle on a ball or obstacle: a press selects it, a drag moves it, the release stores it.
    void AddEditorlistener(engine::GameObject* obj);
    void SelectBall(engine::GameObject* obj);
    void UnselectBall();
    // A tap on the table (not on a ball or obstacle): nothing stays selected.
    void OnTableMouseDown(EditorTable* table);
    // The joysticks' events, on the selection.
    void OnJoyStickMove(engine::Vector2 v);
    void OnJoyStickMoveEnd();
    void OnJoyStickMiniMove(engine::Vector2 v);
    void OnJoyStickMiniMoveEnd();
    // The drag handle's events.
    void Com_onMouseButtonDown(EditorBall* handle);
    void Com_onMouseButtonDrag(EditorBall* handle);
    void Com_onMouseButtonUp(EditorBall* handle);
    // Editing: every ball and obstacle with a drag handle, the table with its click handler.
    void AttachEditingHandles();
    // The selection's status text (empty without one).
    std::string SelectionText() const;

  protected:
    // Shows or hides the palettes and the template buttons for the mode.
    void UpdatePlacingUI(EditorMode m);
    engine::Ref<engine::GameObject> placingWindows;
    GameCtl* Game() const;
    void UpdateUI(EditorMode m);
    bool entered = false;
    void UpdateStage(EditorMode m, bool init);
    // Test play drops the drag handles and the table's click handler; leaving drops the latter.
    void UpdateBallScript(EditorMode m);
    void RemoveTableClickHandler();
    // The cloth's own aiming input (TableBottom and its drag reader), off while editing.
    void SetClothInput(bool enabled);
    void RefreshStatusText();

  private:
    // A stick reported a move this frame.
    bool stickMoved_ = false;
    bool miniStickMoved_ = false;
};
