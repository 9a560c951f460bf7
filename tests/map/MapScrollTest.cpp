// Map scrolling and scene switching: the paging list, the growing scroll area and its unlock
// scroll, the scene buttons and the crossing animation, touches on the camera, the sign lines.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "core/LocalizationManager.h"
#include "engine/kit/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "map/scroll/MapChangeAnimatorCtrl.h"
#include "map/scroll/MapMgr.h"
#include "map/scroll/SceneCtlMgr.h"
#include "map/scroll/ScrollDrag.h"
#include "map/scroll/SignLineCtl.h"
#include "map/scroll/TouchMoveCameraIgnoreUI.h"
#include "ui/ShellFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using maptest::MapTest;
using shelltest::ShellTest;

// Drives the scroll controls one at a time on the shell's canvas. Each test builds the objects it
// needs in code, moves them by direct calls or injected input, lets time pass with Seconds or
// Frames, and then reads positions back.
class MapScrollTest : public ShellTest {
  protected:
    // A horizontal list of five cells 250 wide and 50 apart under a scroll area.
    ScrollDrag& PagingList() {
        // The view gets its Image, content and grid first and its ScrollRect and ScrollDrag last,
        // because ScrollDrag works on the other two and is handed both before Init runs.
        GameObject* view = engine::ui::CreateUIObject("List", shell.canvas->transform(), {1000, 400});
        view->AddComponent<engine::ui::Image>();
        GameObject* content = engine::ui::CreateUIObject("Content", view->transform());
        // Both anchors and the pivot sit on the left edge, so anchoredPosition.x is 0 with the
        // first cell in place and falls by one cell step for each page turned.
        engine::ui::RectOf(content)->SetAnchorsAndSize({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {1500, 400}, {0, 0});
        auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
        grid->cellSize = {250, 300};
        grid->spacing = {50, 0};
        for (int i = 0; i < 5; ++i)
            engine::ui::CreateUIObject("Cell" + std::to_string(i), content->transform(), {250, 300});
        auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll->content = engine::ui::RectOf(content);
        scroll->vertical = false;
        auto* drag = view->AddComponent<ScrollDrag>();
        drag->gridLayoutGroup = grid;
        drag->scrollRect = scroll;
        // Init comes after the two fields are set. The callback stores every reported index in the
        // fixture's list, so the tests can check both which page was reported and how often.
        drag->Init([this](int index) { selected.push_back(index); });
        return *drag;
    }
    // Reads the content's offset, which is the value that snapping changes: page n rests at -300 *
    // n.
    static float X(ScrollDrag& drag) { return drag.scrollRect->content->anchoredPosition().x; }

    std::vector<int> selected;
};

// The index is the offset divided by the cell step and rounded, with exact halves going to the
// even number. So -450 / -300 = 1.5 gives 2, and -750 / -300 = 2.5 also gives 2, where rounding
// halves up would give 3.
TEST_F(MapScrollTest, AReleasedDragSnapsToTheNearestCellHalvesToTheEvenOne) {
    ScrollDrag& drag = PagingList();
    // One step is the cell width plus the spacing, 250 + 50.
    EXPECT_FLOAT_EQ(drag.singleSize, 300);
    // Init replaces the width of 1500 given above: five steps and 600 more make 2100.
    EXPECT_FLOAT_EQ(drag.scrollRect->content->sizeDelta().x, 300 * 5 + 600);
    engine::ui::PointerEventData data(engine::ui::EventSystem::current());
    struct Case {
        float x;
        int index;
        float snapped;
    };
    // The outer two cases lie just short of a half: 449 / 300 is 1.497 and stays on 1, while 1049
    // / 300 is 3.497 and stays on 3.
    for (const Case& c :
         {Case{-449, 1, -300}, Case{-450, 2, -600}, Case{-750, 2, -600}, Case{-1049, 3, -900}}) {
        SCOPED_TRACE(c.x);
        // The content is put in place by hand and only the end of the drag is called, so the
        // rounding is tested at exact offsets that a simulated finger could not promise.
        drag.scrollRect->content->SetAnchoredPosition({c.x, 0});
        drag.OnEndDrag(data);
        // The snap is animated; the offset is read only after it has had 0.3 seconds to settle.
        Seconds(0.3);
        EXPECT_EQ(drag.index, c.index);
        EXPECT_FLOAT_EQ(X(drag), c.snapped);
        EXPECT_EQ(selected.back(), c.index);
    }
}

// Turning by index needs no drag: page 3 rests at 3 * -300 = -900. The page turned to has scale 1
// and the rest have 0.9.
TEST_F(MapScrollTest, TurningToAPageGrowsItsCellAndShrinksTheOthers) {
    ScrollDrag& drag = PagingList();
    drag.ToPage(3);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(X(drag), -900);
    for (size_t i = 0; i < drag.cellList.size(); ++i)
        EXPECT_FLOAT_EQ(drag.cellList[i]->localScale().x, i == 3 ? 1.0f : 0.9f) << i;
    // Comparing the whole list shows that Init reported nothing itself and that one turn reports
    // once.
    EXPECT_EQ(selected, (std::vector<int>{3}));
}

// Sends the gesture through the input system, so ScrollRect and ScrollDrag have to work together
// on the same object. A pull of 420 is 1.4 steps and must end on page 1.
TEST_F(MapScrollTest, ThePagingListSnapsAfterARealDrag) {
    ScrollDrag& drag = PagingList();
    const Vector2 from = ScreenCenter(drag.gameObject());
    engine::InputInjector::Drag(from, from + Vector2{-420, 0}, 12);
    // The drag is given 12 steps and then 14 frames to play out; the half second after that is for
    // the snap.
    Frames(14);
    Seconds(0.5);
    EXPECT_EQ(drag.index, 1);
    EXPECT_NEAR(X(drag), -300, 0.5f);
}

// One camera carries both touch components, and the same 300 pixel drag is made twice: first from
// an empty spot, which must move the view, then from the joystick, which must not. Where the press
// begins decides, not where the finger travels.
TEST_F(MapScrollTest, TheCameraDragsOnlyWhenThePressBeganOffTheUI) {
    GameObject* go = GameObject::Create("ManagementCamera");
    go->transform()->SetPosition({0, 0, -10});
    go->AddComponent<engine::Camera>()->orthographic = true;
    auto* touch = go->AddComponent<engine::kit::TouchCamera>();
    auto* ignore = go->AddComponent<TouchMoveCameraIgnoreUI>();
    GameObject* joystick =
        engine::ui::CreateUIObject("Joystick", shell.canvas->transform(), {200, 200}, {0, -600});
    // The joystick hangs 600 below the middle of the canvas, well away from the first drag and
    // from the final tap.
    joystick->AddComponent<engine::ui::Image>();
    joystick->AddComponent<engine::kit::Joystick>();
    GameObject* building = GameObject::Create("Building");
    building->transform()->SetPosition({0, 0, 0});
    // The collider reaches 10 units to each side of the origin, so the middle of the screen still
    // falls on the building after the first drag has shifted the camera.
    building->AddComponent<engine::BoxCollider>()->SetSize({20, 20, 1});
    int clicks = 0;
    ignore->OnClick = [&] { ++clicks; };
    Frame();

    const Vector2 empty{540, 1400};
    engine::InputInjector::Drag(empty, empty + Vector2{300, 0}, 10);
    Frames(13);
    // The finger goes right and the camera goes left, which makes the scene appear to move along
    // with the finger.
    EXPECT_LT(go->transform()->position().x, -1.0f) << "the view follows the finger";

    // The position is taken after the first drag, since the camera no longer stands at its
    // starting point.
    const engine::Vector3 before = go->transform()->position();
    const Vector2 onStick = ScreenCenter(joystick);
    engine::InputInjector::Drag(onStick, onStick + Vector2{300, 0}, 10);
    Frames(13);
    EXPECT_EQ(go->transform()->position(), before);
    EXPECT_FALSE(touch->inputStartedOnLockedArea()) << "the lock ends with the press";

    // A tap on a scene object reports it.
    engine::InputInjector::Tap({540, 960});
    Frames(2);
    // The counter is not reset before the tap, so a value of 1 also proves that neither drag was
    // reported as a click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ignore->target.Get(), building);
    EXPECT_FLOAT_EQ(ignore->touchPos.x, 540);
}

// Show brings four lines from 400 units out to the centre while they fade in. Hide sends them back
// out and calls its callback only at the end.
TEST_F(MapScrollTest, SignLinesCloseInAndOpenOutThenReport) {
    GameObject* go = engine::ui::CreateUIObject("Sign", shell.canvas->transform(), {400, 400});
    auto* sign = go->AddComponent<SignLineCtl>();
    auto line = [&](const char* name, Vector2 at) {
        auto* image = engine::ui::CreateUIObject(name, go->transform(), {10, 10}, at)
                          ->AddComponent<engine::ui::Image>();
        // The lines start fully transparent, so the alpha of 1 found later must come from Show.
        image->SetColor({1, 1, 1, 0});
        return image;
    };
    sign->line_left = line("Left", {-400, 0});
    sign->line_top = line("Top", {0, 400});
    sign->line_right = line("Right", {400, 0});
    sign->line_down = line("Down", {0, -400});
    sign->Show(0.5f);
    // Slightly longer than the 0.5 seconds given to Show, so the end values are exact.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(sign->line_top->rectTransform()->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(sign->line_left->rectTransform()->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(sign->line_down->color().a, 1);
    bool hidden = false;
    sign->Hide([&] { hidden = true; }, 0.5f);
    // At 0.3 of 0.5 seconds the lines are still on their way and the callback must not have run;
    // the next 0.3 seconds carry them past the end.
    Seconds(0.3);
    EXPECT_FALSE(hidden);
    Seconds(0.3);
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(sign->line_right->rectTransform()->anchoredPosition().x, 400);
    EXPECT_FLOAT_EQ(sign->line_down->rectTransform()->anchoredPosition().y, -400);
}

// Boots the map at progress 0 and adds a MapMgr to its screen, then changes scenes through it or
// through the player's data. The scene ids in PlayerData are written directly to set up each case.
class MapScenesTest : public MapTest {
  protected:
    MapScenesTest() {
        Boot(0);
        mapMgr = Screen().gameObject()->AddComponent<MapMgr>();
    }
    PlayerData& Player() const { return *UserDataMgr::PlayerData(); }
    // The crossings under the tips container.
    std::vector<GameObject*> Crossings() const {
        // The crossings are recognised by their component; other children of the container are
        // passed over.
        std::vector<GameObject*> found;
        engine::Transform* tips = shell.uiMgr->tipsContainer.Get();
        for (int i = 0; i < tips->childCount(); ++i)
            if (tips->GetChild(i)->GetComponent<MapChangeAnimatorCtrl>())
                found.push_back(tips->GetChild(i)->gameObject());
        return found;
    }

    MapMgr* mapMgr = nullptr;
};

// Two different limits refuse a step forward, each with its own tip: the highest unlocked scene,
// and scene 21, from which there is no next one.
TEST_F(MapScenesTest, TheNextSceneIsRefusedAboveTwentyAndAtTheLastUnlockedScene) {
    EXPECT_EQ(Player().NowSceneId, 1) << "the map starts on the last unlocked scene";
    EXPECT_EQ(Player().UnlockSceneId, 1);
    mapMgr->OpenNextScene();
    // Unlocking up to 30 takes the first limit out of the way, so the second refusal can only come
    // from the scene number.
    Player().UnlockSceneId = 30;
    Player().NowSceneId = 21;
    mapMgr->OpenNextScene();
    EXPECT_EQ(Tips(),
              (std::vector<std::string>{LocalText("next scene not unlocked"), LocalText("last scene")}));
    EXPECT_EQ(Player().NowSceneId, 21);
    EXPECT_TRUE(Crossings().empty());

    Player().NowSceneId = 20;
    // Set to true beforehand so that the false read below is the work of the step forward.
    Player().GotoNextScene = true;
    mapMgr->OpenNextScene();
    EXPECT_EQ(Player().NowSceneId, 21);
    EXPECT_FALSE(Player().GotoNextScene);
    ASSERT_EQ(Crossings().size(), 1u);
    EXPECT_EQ(Crossings()[0]->name(), "StageCross21(Clone)");
    EXPECT_FLOAT_EQ(Crossings()[0]->transform()->localEulerAngles().z, 0);
}

// A step back uses the same kind of crossing turned by half a circle and leaves GotoNextScene
// true, the opposite of a step forward.
TEST_F(MapScenesTest, ThePreviousSceneGoesBackTurnedAndStopsAtTheFirst) {
    mapMgr->OpenAgoScene();
    EXPECT_EQ(Tips(), (std::vector<std::string>{LocalText("last scene")}));
    EXPECT_EQ(Player().NowSceneId, 1);
    Player().NowSceneId = 3;
    mapMgr->OpenAgoScene();
    EXPECT_EQ(Player().NowSceneId, 2);
    EXPECT_TRUE(Player().GotoNextScene);
    ASSERT_EQ(Crossings().size(), 1u);
    // The absolute value accepts both 180 and -180, which are the same rotation.
    EXPECT_NEAR(std::fabs(Crossings()[0]->transform()->localEulerAngles().z), 180, 0.01f);
}

// Follows one crossing in time: the scene change is raised about one second after the step, and
// the crossing object is gone about a second later.
TEST_F(MapScenesTest, TheCrossingAnnouncesTheSceneAndEveryPageAddsTheSceneOrRefusesPastThirteen) {
    std::vector<int> changes;
    EventMgr::Add(GameEvent::SceneChange, engine::HandlerKey{this, "changes"},
                  [&](const std::any& id) { changes.push_back(std::any_cast<int>(id)); });
    const size_t pages = Pages().size();
    // Scene 2 must be unlocked, or the step would be refused with a tip and no crossing.
    Player().UnlockSceneId = 3;
    mapMgr->OpenNextScene();
    Seconds(0.9);
    EXPECT_TRUE(changes.empty());
    Seconds(0.2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    // Each of the two pages answers on its own.
    EXPECT_EQ(Pages().size(), pages + 2);
    EXPECT_EQ(Pages().back(), "Map_2");
    Seconds(1.0);
    EXPECT_TRUE(Crossings().empty()) << "the crossing is gone when it has played";

    // There are now four pages, the two from the start and the two just added. Each one refuses
    // scene 14 for itself, hence four equal tips and no new page.
    EventMgr::Tigger(GameEvent::SceneChange, 14);
    EXPECT_EQ(Pages().size(), pages + 2);
    EXPECT_EQ(Tips(), std::vector<std::string>(4, LocalText("last scene")));
}

// With the player on scene 1 and scene 1 the last unlocked, one call moves both numbers to 2 and
// starts the crossing at once.
TEST_F(MapScenesTest, ABossWinOnTheLastUnlockedScenePlaysTheNewScenesCrossing) {
    UserDataMgr::ChangeUnlockSceneId();
    EXPECT_EQ(Player().NowSceneId, 2);
    EXPECT_EQ(Player().UnlockSceneId, 2);
    ASSERT_EQ(Crossings().size(), 1u);
    EXPECT_EQ(Crossings()[0]->name(), "StageCross2(Clone)");
}

// The content is the viewport's height plus 100 for each stage of progress. When progress was made
// while the area was hidden, showing it again starts at the old spot, holds for two seconds and
// then scrolls to the new top.
TEST_F(MapScenesTest, TheScrollAreaGrowsWithTheProgressAndScrollsUpAfterProgressMadeWhileHidden) {
    std::vector<float> moves;
    EventMgr::Add(GameEvent::SceneTouchMove, engine::HandlerKey{this, "moves"},
                  [&](const std::any& v) { moves.push_back(std::any_cast<float>(v)); });
    UserDataMgr::PlayerData()->NormalStageProgress = 7;
    GameObject* area = engine::ui::CreateUIObject("SceneArea", shell.canvas->transform(), {1080, 1600});
    area->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0});
    GameObject* content = engine::ui::CreateUIObject("Content", area->transform());
    // The anchors stretch the content across the width but pin it to the top edge, so sizeDelta.y
    // is its plain height.
    engine::ui::RectOf(content)->SetAnchorsAndSize({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* scroll = area->AddComponent<engine::ui::ScrollRect>();
    scroll->content = engine::ui::RectOf(content);
    scroll->horizontal = false;
    // SceneCtlMgr is added last, when the scroll area has its content and the progress of 7 is
    // already stored.
    auto* scenes = area->AddComponent<SceneCtlMgr>();
    Frames(2);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(content)->sizeDelta().y, 1600 + 700);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    ASSERT_FALSE(moves.empty());
    EXPECT_FLOAT_EQ(moves.front(), 1);

    area->SetActive(false);
    UserDataMgr::PlayerData()->NormalStageProgress = 8;
    // Emptied before the area is shown, so that only moves caused by the reactivation are judged.
    moves.clear();
    area->SetActive(true);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(content)->sizeDelta().y, 1600 + 800);
    // The scrollable part grew from 700 to 800, and the old top lies 700 above the bottom: 700 /
    // 800 = 7 / 8.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 7.0f / 8, 1e-4f);
    // The player cannot scroll by hand until the animation has finished.
    EXPECT_FALSE(scroll->vertical);
    Seconds(1.9);
    for (float v : moves)
        EXPECT_NEAR(v, 7.0f / 8, 1e-4f) << "nothing moves before two seconds";
    moves.clear();
    // Together with the wait before, 4.1 seconds have passed, enough for the pause and the whole
    // scroll.
    Seconds(2.2);
    ASSERT_GE(moves.size(), 3u);
    // A value from the middle of the list lies above the start, so the area travels there and does
    // not simply jump at the end.
    EXPECT_GT(moves[moves.size() / 2], 7.0f / 8);
    EXPECT_TRUE(scroll->vertical);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_EQ(scenes->savedProgress, 8);
}

}  // namespace
