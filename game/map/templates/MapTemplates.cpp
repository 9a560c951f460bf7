/*
 * Builds the map's pages and scene crossings in code and registers their builders by path.
 * RegisterMapTemplates is the way in; it also calls the registration of the node, popup and
 * building templates. A page is assembled by BuildPage, which creates three alternative roads with
 * matching building points and ties the page's controllers to one shared MapCell. A crossing runs
 * by itself: its animator's only state starts the fade and schedules the object's removal.
 */
#include "map/templates/MapTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "map/buildings/BuildingContainerCtrl.h"
#include "map/nodes/NodesContainerCtrl.h"
#include "map/screen/MapCell.h"
#include "map/screen/MapCtrl.h"
#include "map/screen/MapPathCtrl.h"
#include "map/scroll/MapChangeAnimatorCtrl.h"
#include "map/templates/MapArt.h"
#include "map/templates/MapTemplatePaths.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace {

constexpr Vector2 kPageSize{1080, 1920};
// The number of points and kStep belong together: 10 * 192 is the page height of 1920. Change one
// and the roads of stacked pages no longer join.
constexpr int kPointsPerPath = 10;
// The points of a path climb the page in even steps, half a step from each edge.
constexpr float kStep = 192;
constexpr float kRoadDotSpacing = 40;
constexpr float kRoadDotSize = 22;
const engine::Color kPageColor{0.06f, 0.15f, 0.25f, 1};
const engine::Color kRoadColor{0.96f, 0.89f, 0.70f, 0.55f};
// The crossing shows for this long, announcing the change half-way.
constexpr float kCrossingTime = 2.0f;
// Counted from 1, so the last crossing registered is number 21.
constexpr int kSceneCount = 21;

using PathXs = std::array<float, kPointsPerPath>;
// Every path starts and ends in the middle of the page, so the roads of stacked pages meet.
const std::array<PathXs, 3> kPaths = {{
    {0, 240, 320, 150, -150, -320, -240, 0, 240, 120},
    {0, -240, -320, -150, 150, 320, 240, 0, -240, -120},
    {0, 200, 330, 260, 20, -250, -330, -200, 60, 100},
}};
// Clear of the road and of the buttons along the screen's edges.
const std::array<std::array<Vector2, 2>, 3> kBuildingPoints = {{
    {Vector2{-220, -500}, Vector2{260, 300}},
    {Vector2{220, -500}, Vector2{-260, 300}},
    {Vector2{-220, -560}, Vector2{240, 330}},
}};

// Page heights count from the centre: point 0 lies at -960 + 96 = -864 and point 9 at 864.
float PointY(int i) {
    return -kPageSize.y / 2 + kStep / 2 + kStep * static_cast<float>(i);
}

// Dots from a to b (in the page's space), placed under `parent` (a point at a).
void Road(engine::Transform* parent, Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float length = d.magnitude();
    // Rounding down keeps the dots at least 40 apart. A stretch of 307 gives a count of 7 and 6
    // dots, about 44 apart, as both ends are left free. Below 80 no dot is made, and a count of 0
    // never reaches the division.
    const int count = static_cast<int>(length / kRoadDotSpacing);
    for (int k = 1; k < count; ++k) {
        // The offset is measured from the parent point, so a is used only for the difference.
        const Vector2 at = d * (static_cast<float>(k) / static_cast<float>(count));
        GameObject* dot = engine::ui::CreateUIObject("Dot", parent, {kRoadDotSize, kRoadDotSize}, at);
        auto* shape = dot->AddComponent<ShapeGraphic>();
        shape->SetShape(ShapeGraphic::Shape::Disc);
        shape->SetColor(kRoadColor);
        shape->raycastTarget = false;
    }
}

// The index picks a row of kPaths and must be 0 to 2. Paths are named from 0, but their points
// from 1: "Path0" holds "Point1" to "Point10".
GameObject* BuildPath(engine::Transform* parent, int index) {
    GameObject* path = engine::ui::CreateUIObject("Path" + std::to_string(index), parent, kPageSize);
    const PathXs& xs = kPaths[static_cast<size_t>(index)];
    for (int i = 0; i < kPointsPerPath; ++i) {
        const Vector2 at{xs[static_cast<size_t>(i)], PointY(i)};
        GameObject* point =
            engine::ui::CreateUIObject("Point" + std::to_string(i + 1), path->transform(), {1, 1}, at);
        // The road to the next point, or up to the edge where the page above begins.
        const Vector2 next = i + 1 < kPointsPerPath ? Vector2{xs[static_cast<size_t>(i + 1)], PointY(i + 1)}
                                                    : Vector2{xs[0], kPageSize.y / 2 + kStep / 2};
        // For the last point the target height is 960 + 96 = 1056, exactly where point 0 of the
        // page above lies (-864 + 1920). Its own xs[0] can stand in for that page's start because
        // every path begins at 0.
        Road(point->transform(), {0, 0}, next - at);
    }
    return path;
}

GameObject* BuildBuildingPoints(engine::Transform* parent, int index) {
    GameObject* group =
        engine::ui::CreateUIObject("BuildingPoints" + std::to_string(index), parent, kPageSize);
    int n = 0;
    // The points are named from 1, like those of a path, though the group itself is numbered from
    // 0.
    for (const Vector2& at : kBuildingPoints[static_cast<size_t>(index)])
        engine::ui::CreateUIObject("Point" + std::to_string(++n), group->transform(), {1, 1}, at);
    return group;
}

// Faint discs and sparkles over the page's colour, the same on every page.
void Decorate(engine::Transform* page) {
    GameObject* decor = engine::ui::CreateStretchedUIObject("Decor", page);
    // Each entry is x, y and diameter, measured from the page's centre.
    const std::array<std::array<float, 3>, 5> discs = {
        {{-380, 620, 420}, {420, -80, 520}, {-420, -700, 360}, {300, 820, 260}, {-60, 120, 220}}};
    for (const auto& d : discs) {
        GameObject* go = engine::ui::CreateUIObject("Glow", decor->transform(), {d[2], d[2]}, {d[0], d[1]});
        auto* disc = go->AddComponent<ShapeGraphic>();
        disc->SetShape(ShapeGraphic::Shape::Disc);
        disc->SetColor({0.35f, 0.8f, 0.95f, 0.05f});
        disc->raycastTarget = false;
    }
    const std::array<Vector2, 8> sparkles = {Vector2{-460, 880},  Vector2{470, 700},   Vector2{-470, 240},
                                             Vector2{460, 300},   Vector2{-440, -340}, Vector2{450, -600},
                                             Vector2{-200, -900}, Vector2{180, 40}};
    for (const Vector2& at : sparkles)
        MapArt::Star("Sparkle", decor->transform(), 26, at, {1, 0.92f, 0.6f, 0.35f});
}

GameObject* BuildPage() {
    GameObject* root = engine::ui::CreateUIObject("Map", nullptr, kPageSize);
    auto* background = root->AddComponent<engine::ui::Image>();
    background->SetColor(kPageColor);
    auto* cell = root->AddComponent<MapCell>();
    // The decoration is created first, so the paths, nodes and buildings added later are drawn
    // over it.
    Decorate(root->transform());

    auto* paths = root->AddComponent<MapPathCtrl>();
    paths->_mapCell = cell;
    GameObject* pathRoot = engine::ui::CreateStretchedUIObject("Paths", root->transform());
    GameObject* pointRoot = engine::ui::CreateStretchedUIObject("BuildingPoints", root->transform());
    // A path and its building points are added in the same pass, so one index picks a matching
    // pair from both lists; the points are placed to stay clear of that road.
    for (int i = 0; i < static_cast<int>(kPaths.size()); ++i) {
        paths->_arrPath.emplace_back(BuildPath(pathRoot->transform(), i));
        paths->_arrBuildingPoints.emplace_back(BuildBuildingPoints(pointRoot->transform(), i));
    }

    auto* nodes = root->AddComponent<NodesContainerCtrl>();
    nodes->_mapCell = cell;
    // Nodes come after the paths and buildings after the nodes, and this creation order is also
    // the drawing order.
    nodes->content = engine::ui::CreateStretchedUIObject("Nodes", root->transform())->transform();

    auto* buildings = root->AddComponent<BuildingContainerCtrl>();
    buildings->_mapCell = cell;
    buildings->content = engine::ui::CreateStretchedUIObject("Buildings", root->transform())->transform();

    auto* map = root->AddComponent<MapCtrl>();
    map->_imgBackground = background;
    map->_mapCell = cell;
    return root;
}

// A crossing: the screen darkens, the new scene's name shows, the change is announced half-way,
// and the crossing goes away when it has faded out.
GameObject* BuildCrossing(const std::string& name) {
    GameObject* root = engine::ui::CreateUIObject(name);
    // The object has no parent yet; the stretched anchors make it fill whichever one it is given
    // later.
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    // Starts invisible for the fade in, but blocks taps from the beginning, so the map cannot be
    // used during the change.
    group->SetAlpha(0);
    group->blocksRaycasts = true;
    root->AddComponent<engine::ui::Image>()->SetColor({0.02f, 0.05f, 0.1f, 0.92f});
    UITheme::Panel("Banner", root->transform(), {820, 260}, {}, UITheme::Navy);
    UITheme::Label("Text", root->transform(), {760, 200}, {}, LocalText("Next area"), UITheme::kTitleSize,
                   UITheme::Gold);
    auto* ctrl = root->AddComponent<MapChangeAnimatorCtrl>();
    // Half of 2 seconds, so the change is announced at 1 second, while the cover is fully shown
    // (from 0.4 to 1.6).
    ctrl->time = kCrossingTime / 2;
    auto controller = std::make_shared<engine::AnimatorController>("StageCross");
    // The state works on the animator it is handed and captures nothing. It needs the CanvasGroup
    // on the animator's own object: without one it returns before the fade and the removal are set
    // up.
    controller->AddState("Play", kCrossingTime).OnEnter([](engine::Animator& animator) {
        auto* canvasGroup = animator.GetComponent<engine::ui::CanvasGroup>();
        if (!canvasGroup) return;
        auto sequence = engine::Tweens::Sequence();
        sequence->Append(engine::TweenFade(canvasGroup, 1, 0.4f));
        // The parts add up to the whole: 0.4 in, 1.2 held, 0.4 out. A kCrossingTime below 0.8
        // would make the hold negative.
        sequence->AppendInterval(kCrossingTime - 0.8f);
        sequence->Append(engine::TweenFade(canvasGroup, 0, 0.4f));
        sequence->SetTarget(canvasGroup);
        // The delay equals the length of the sequence, so the object goes when the fade out ends.
        engine::Destroy(animator.gameObject(), kCrossingTime);
    });
    controller->SetDefaultState("Play");
    // The controller is handed over last, when its state and default state are in place.
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

}  // namespace

void RegisterMapTemplates() {
    engine::Templates::Register(MapTemplatePaths::Map, BuildPage);
    // The crossings the map table names: "StageCross1" to "StageCross21", one per scene.
    for (int scene = 1; scene <= kSceneCount; ++scene) {
        const std::string name = "StageCross" + std::to_string(scene);
        // The name is captured by value, because the loop's string is gone by the time the builder
        // runs.
        engine::Templates::Register(MapTemplatePaths::StageCrossFolder + name,
                                    [name] { return BuildCrossing(name); });
    }
    RegisterNodeTemplates();
    RegisterPopupTemplates();
    RegisterBuildingTemplates();
}
