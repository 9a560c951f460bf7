/*
 * Plays the real game without a window: it composes the game, loads the main scene and steps
 * frames while tests shoot, drag, pot balls and wait for events. Launch installs a tap on the
 * event manager that appends each event with its time to the timeline, and WaitFor, Count and
 * TimeOf answer from that. StartStage clears the timeline and resets its zero point, so times
 * count from the start of the stage. Relaunch tears the game down and launches it again on the
 * same data folder.
 */
#include "support/HeadlessMatch.h"

#include <algorithm>

#include "app/GameScenes.h"
#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/json/JsonSerialize.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/events/EventData.h"
#include "match/aids/FreeBallManager.h"
#include "services/SdkWrappers.h"
#include "stages/config/StageLoader.h"
#include "support/GuideFiles.h"
#include "support/ScriptedShots.h"
#include "table/TableLayers.h"
#include "table/balls/TargetBallCtl.h"
#include "ui/Loading.h"
#include "ui/MainMgr.h"
#include "ui/ResMgr.h"
#include "ui/TipsSlot.h"
#include "ui/UIMgr.h"

namespace test {

// The guide file must exist before Launch, which loads the saved state.
HeadlessMatch::HeadlessMatch() {
    // Node "30", past every guide: the stages play ungated.
    WriteEveryGuideCompleted(folder.Path());
    Launch();
}

void HeadlessMatch::Launch() {
    ComposeGame();
    // What the loading scene does before the main scene: the SDK wrappers, the tables and the saved
    // state.
    CreateSdkWrappers();
    MainMgr::InitLocalData();
    Loading::isInit = true;
    // Installed before the scene loads, so that events raised during loading are recorded too.
    EventMgr::SetTap([this](GameEvent event, const std::any& payload) {
        timeline.push_back({ClockNow() - startTime, event, payload});
    });
    engine::SceneManager::LoadScene(kMainSceneName);
    Frames(4);
}

HeadlessMatch::~HeadlessMatch() {
    // The tap captures this object and must not outlive it.
    EventMgr::SetTap(nullptr);
    Loading::isInit = false;
}

void HeadlessMatch::Restart() {
    Relaunch(true);
}

void HeadlessMatch::RestartAfterKill() {
    Relaunch(false);
}

// The old runtime goes first, while the singletons its objects may use still exist; then the
// process-wide state is cleared, and only then does a new runtime start. Without saveFirst,
// preferences not yet saved are lost, as in a kill, because Reload replaces them with what is
// stored.
void HeadlessMatch::Relaunch(bool saveFirst) {
    EventMgr::SetTap(nullptr);
    Loading::isInit = false;
    if (saveFirst) engine::PlayerPrefs::Save();
    runtime.reset();
    EventMgr::Clear();
    SingletonBaseRegistry::ResetAll();
    // A test may have used this hook to break off a save; the relaunched game must save normally.
    if (!saveFirst) engine::AtomicFile::SetBeforeRenameHookForTests(nullptr);
    engine::PlayerPrefs::Reload();
    runtime = std::make_unique<engine::Runtime>();
    timeline.clear();
    Launch();
}

GameCtl& HeadlessMatch::Game() const {
    GameCtl* game = GameCtl::Instance();
    EXPECT_NE(game, nullptr) << "the main scene has no match controller";
    return *game;
}

std::shared_ptr<::Stage> HeadlessMatch::MakeStage(int stageID, StageType type,
                                                  const std::vector<FixtureBall>& balls) {
    auto stage = std::make_shared<::Stage>();
    stage->StageID = stageID;
    stage->Type = type;
    stage->TableID = 1;
    // Creates the list even when no balls are given, so the loop and the stage have an empty list
    // rather than none.
    stage->BallList.emplace();
    for (const FixtureBall& fixture : balls) {
        auto ball = std::make_shared<Ball>();
        // IDs follow the order of the fixtures from 0 and are independent of the number on the
        // ball.
        ball->ID = static_cast<int>(stage->BallList->size());
        ball->Number = fixture.number;
        ball->Point = {fixture.x, 0, fixture.z};
        ball->IntoBag = fixture.potted;
        stage->BallList->push_back(ball);
    }
    return stage;
}

void HeadlessMatch::PutStages(StageType type, const std::vector<std::shared_ptr<::Stage>>& stages) {
    const std::string name = StageLoader::GetDataFilePath(type);
    ASSERT_FALSE(name.empty()) << "stage type " << static_cast<int>(type) << " has no saved stage file";
    ASSERT_TRUE(engine::Files::WriteAllText(engine::DataFolder::FullPath(name), engine::ToJson(stages)));
}

bool HeadlessMatch::StartStage(StageType type, int stageID, const std::string& nodeID,
                               GameCtl::ResultCallback onResult, std::any args, int reporterType) {
    // Cleared before StartGame, so events raised inside that call are kept with times relative to
    // this start.
    timeline.clear();
    startTime = ClockNow();
    if (!Game().StartGame(type, stageID, nullptr, std::move(onResult), std::move(args), reporterType, nodeID))
        return false;
    // WaitFor counts from here, so the load has to complete in a later frame, within 60 frames.
    return WaitFor(GameEvent::StageLoadComplete, 1.0);
}

bool HeadlessMatch::StartStage(std::shared_ptr<::Stage> stage, const std::string& nodeID,
                               GameCtl::ResultCallback onResult) {
    timeline.clear();
    startTime = ClockNow();
    if (!Game().StartGame(std::move(stage), nullptr, std::move(onResult), {}, 0, nodeID)) return false;
    return WaitFor(GameEvent::StageLoadComplete, 1.0);
}

PowerSlotCtl* HeadlessMatch::Slider() const {
    UIMgr* ui = UIMgr::Instance();
    return ui && ui->GamePanel ? ui->GamePanel->GetComponentInChildren<PowerSlotCtl>(true) : nullptr;
}

void HeadlessMatch::Shoot(const engine::Vector3& direction, float power, const engine::Vector2& hitPoint) {
    GameCtl& game = Game();
    ASSERT_TRUE(game.cueCtl) << "no cue";
    PowerSlotCtl* slider = Slider();
    ASSERT_TRUE(slider && slider->slider) << "no power slider";
    // The callback steps one frame, letting the game react between the parts of the gesture.
    ShootThroughSlider(game, *slider, direction, power, hitPoint, [this] { Frame(); });
}

bool HeadlessMatch::DragFreeBall(const engine::Vector3& to) {
    FreeBallManager* manager = FreeBallManager::Instance();
    if (!manager || !manager->component) return false;
    FreeBall& handle = *manager->component;
    ResMgr* res = ResMgr::Instance();
    if (!res || !res->MainCamera) return false;
    auto screen = [res](const engine::Vector3& world) {
        const engine::Vector3 p = res->MainCamera->WorldToScreenPoint(world);
        return engine::Vector2(p.x, p.y);
    };
    // Presses where the handle now appears on the screen, then gives press and drag a frame each
    // before letting go. The release itself is not followed by a frame, so the caller steps on.
    handle.OnPress(screen(handle.transform()->position()));
    Frame();
    handle.OnDragTo(screen(to));
    Frame();
    handle.OnRelease();
    return true;
}

void HeadlessMatch::Regret() {
    // Names the latest bout by its index: with three bouts that is 2.
    EventMgr::Tigger(GameEvent::RegretBall,
                     WholeDefine::RegretBallParameter{static_cast<int>(Game().BoutList.size()) - 1, false});
}

std::vector<std::string> HeadlessMatch::Toasts() const {
    std::vector<std::string> texts;
    UIMgr* ui = UIMgr::Instance();
    if (!ui || !ui->tipsContainer) return texts;
    for (engine::Transform* child : ui->tipsContainer->children())
        if (auto* tip = child->gameObject()->GetComponent<TipsSlot>(); tip && tip->text_content)
            texts.push_back(tip->text_content->text());
    return texts;
}

bool HeadlessMatch::WaitFor(GameEvent event, double maxSeconds) {
    // Only events after this call count; one already in the timeline does not end the wait.
    const int before = Count(event);
    // Adding 0.5 rounds to the nearest frame, so 1.0 second is 60 frames even if the division
    // falls just short.
    const int frames = static_cast<int>(maxSeconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
        Frame();
        if (Count(event) > before) return true;
    }
    return false;
}

bool HeadlessMatch::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const int frames = static_cast<int>(maxSeconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
        // Tested before each frame, so a condition that already holds costs no time; the last test
        // below covers the final frame.
        if (done()) return true;
        Frame();
    }
    return done();
}

void HeadlessMatch::RunSeconds(double seconds) {
    Frames(static_cast<int>(seconds / kFrame + 0.5));
}

double HeadlessMatch::Now() const {
    return ClockNow() - startTime;
}

std::optional<double> HeadlessMatch::TimeOf(GameEvent event, int nth) const {
    for (const Entry& entry : timeline) {
        if (entry.event != event) continue;
        // nth counts from 0, so 0 gives the first such event and 1 the second.
        if (nth-- == 0) return entry.time;
    }
    return std::nullopt;
}

int HeadlessMatch::Count(GameEvent event) const {
    return static_cast<int>(std::count_if(timeline.begin(), timeline.end(),
                                          [event](const Entry& e) { return e.event == event; }));
}

int HeadlessMatch::PlayerHP() const {
    const auto& player = UserDataMgr::PlayerData();
    // -1 stands for no player data, to keep it apart from a player with 0 HP.
    return player ? player->HP : -1;
}

BallCtlBase* HeadlessMatch::BallNumbered(int number) const {
    for (const auto& ball : Game().AllBallCtlList)
        if (ball && ball->Ball() && ball->Ball()->Number == number) return ball.Get();
    return nullptr;
}

// Puts the ball into the state of a potted one without physics: layer, position, body and data are
// all set before the event, so its listeners see a ball already in the bag.
void HeadlessMatch::PotBall(int number) {
    BallCtlBase* ball = BallNumbered(number);
    ASSERT_NE(ball, nullptr) << "no ball " << number;
    ball->gameObject()->SetLayer(TableLayers::IntoBag);
    engine::Vector3 below = ball->transform()->position();
    below.y -= 3;
    ball->transform()->SetPosition(below);
    if (ball->rgd) {
        // Held there, as the collector holds a potted ball.
        ball->rgd->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        // The body is moved along with the transform, and its speed is cleared so that it does not
        // carry on from the shot.
        ball->rgd->SetPosition(below);
        ball->rgd->SetVelocity(engine::Vector3::zero);
    }
    ball->Ball()->IntoBag = true;
    const WholeDefine::BallIntoBagParameter pot{ball, nullptr};
    // Number 0 is the cue ball, which has an event of its own.
    EventMgr::Tigger(number == 0 ? GameEvent::MainBallIntoBag : GameEvent::TargetBallIntoBag, pot);
}

void HeadlessMatch::TouchFirst(int number) {
    // The cast also yields null for a ball of another type, so the cue ball fails the test below.
    auto* ball = dynamic_cast<TargetBallCtl*>(BallNumbered(number));
    ASSERT_NE(ball, nullptr) << "no object ball " << number;
    EventMgr::Tigger(GameEvent::MainBallCrashFirstBall, ball);
}

double HeadlessMatch::ClockNow() const {
    return engine::Time::timeAsDouble();
}

}  // namespace test
