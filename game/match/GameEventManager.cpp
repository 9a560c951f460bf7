/*
 * Runs the pocket events of a stage, from its loading to its clearing. Open subscribes to stage
 * loads; each load goes through ManuallStageLoad to Init, which drops the previous controller,
 * finds the stage's schedule and builds a new one around it. Turn starts, regrets and telescope
 * gains then arrive as game events and are passed to that controller or drawn as aiming lines.
 * bagEventCtl is the shared state and is null outside a running stage, so most handlers test it
 * first. Clear ends one stage, while Close also stops listening for the next.
 */
#include "match/GameEventManager.h"

#include "core/ConfigHelper.h"
#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "data/PlayerData.h"
#include "data/UserDataMgr.h"
#include "data/io/IOUtil.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "match/GameCtl.h"
#include "match/MatchHooks.h"
#include "match/events/BagEventDraw.h"
#include "match/events/BagEventFactory.h"
#include "table/TableLayers.h"
#include "table/balls/BallCtlBase.h"

namespace {

std::shared_ptr<ConfigHelper> ScheduleOf(const std::string& json) {
    return std::make_shared<ConfigHelper>(json, "root", "bagEvent", "turn", false);
}

constexpr float kNearRadius = 2.0f;
constexpr float kRegretLineAfter = 0.5f;
constexpr int kTargetLineID = 5;
constexpr int kMainLineID = 13;

// Object balls still on the table: neither the cue ball nor a potted one.
std::vector<BallCtlBase*> RestBallList(const GameCtl& game) {
    std::vector<BallCtlBase*> rest;
    for (const auto& ball : game.AllBallCtlList) {
        if (!ball) continue;
        engine::GameObject* go = ball->gameObject();
        // A potted ball is told by its layer here, not by the IntoBag flag of its record.
        if (go->CompareTag(TableTags::MainBall) || go->layer() == TableLayers::IntoBag) continue;
        rest.push_back(ball.Get());
    }
    return rest;
}

// Physics takes a bit mask, so the layer index is shifted into one. The result counts colliders,
// not distinct objects.
int CollidersNear(const BallCtlBase& ball, int layer) {
    return static_cast<int>(
        engine::Physics::OverlapSphere(ball.transform()->position(), kNearRadius, 1 << layer).size());
}

// The number of balls within reach of the first object ball that has another one near it (each
// ball counts itself), else of the last ball looked at.
int CalculateNearBallAmount(const std::vector<BallCtlBase*>& balls) {
    // Counts of 1, 3, 2 give 3, because the search stops at the first above 1; counts of 1, 1 give
    // 1, and an empty list gives 0.
    int amount = 0;
    for (const BallCtlBase* ball : balls) {
        amount = CollidersNear(*ball, TableLayers::Ball);
        if (amount > 1) break;
    }
    return amount;
}

// Counts balls, not edges: a ball near two edges still adds one.
int CalculateNearEdgeAmount(const std::vector<BallCtlBase*>& balls) {
    int amount = 0;
    for (const BallCtlBase* ball : balls)
        if (CollidersNear(*ball, TableLayers::TableEdge) > 0) ++amount;
    return amount;
}

// The hooks may be unset, and calling an empty std::function throws.
void MissFeedback(const std::function<void()>& call) {
    if (call) call();
}

}  // namespace

void GameEventManager::Awake() {
    instance = this;
}

// Handlers are removed before the object goes, and the instance is cleared only if it is still
// this one, so a manager that woke later keeps its place.
void GameEventManager::OnDestroy() {
    Close();
    if (instance.Get() == this) instance = nullptr;
}

// Without a manager or a running stage no pocket is forbidden.
bool GameEventManager::IsForbidenBag(BagType bag) {
    GameEventManager* manager = Instance();
    return manager && manager->bagEventCtl && manager->bagEventCtl->IsForbidenBag(bag);
}

// Closing first keeps a second Open from subscribing twice. It must come before active is set,
// since Close resets that flag.
void GameEventManager::Open() {
    Close();
    active = true;
    EventMgr::Add(GameEvent::StageLoadComplete, this, &GameEventManager::OnStageLoad);
    hearingStageLoads = true;
}

// Can be called repeatedly or without an Open: hearingStageLoads guards the removal, and Clear
// skips what is already gone.
void GameEventManager::Close() {
    Clear();
    MissFeedback(MatchHooks::Instance().PocketEventHud.ClearMissListener);
    active = false;
    if (hearingStageLoads)
        EventMgr::Remove(GameEvent::StageLoadComplete, this, &GameEventManager::OnStageLoad);
    hearingStageLoads = false;
}

void GameEventManager::OnStageLoad(const std::any& payload) {
    ManuallStageLoad(payload, nullptr);
}

// The payload is unused. A null cfg makes Init look the schedule up by stage ID, while a caller's
// own cfg takes precedence. Init always creates bagEventCtl, which is why it is used here without
// a test.
void GameEventManager::ManuallStageLoad(const std::any&, std::shared_ptr<ConfigHelper> cfg) {
    Init(std::move(cfg));
    bagEventCtl->OnStageLoadCompleted();
    MissFeedback(MatchHooks::Instance().PocketEventHud.StartMissListener);
}

void GameEventManager::Init(std::shared_ptr<ConfigHelper> cfg) {
    // A stage loaded over a running one starts from a clean controller and one set of handlers.
    Clear();
    InitListener();
    // May still be null afterwards, when the stage has no schedule; the controller is built all
    // the same.
    if (!cfg) cfg = GetSiteConfig(StageID());
    if (!bagEventDisplayer || !bagPredictionDisplayer)
        engine::Log::Warning("Pocket events run without their views: none is set on the manager");
    // The draw callback gathers its facts when it is called, not now, so a draw sees the table and
    // turn records as they stand at that moment.
    auto store = std::make_unique<BagPredictionCtl>(StartBagReward(), bagPredictionDisplayer, std::move(cfg),
                                                    [this] { return BagEventDraw::Draw(DrawFacts()); });
    bagEventCtl = std::make_unique<BagEventCtl>(std::move(store), bagEventDisplayer, *this);
    // The view gets a bare pointer to the controller, which this manager owns; Clear has to take
    // it back before the controller is destroyed.
    if (bagPredictionDisplayer) bagPredictionDisplayer->SetMessageListener(bagEventCtl.get());
}

// Without a match controller the ball counts stay at their defaults, and the stage ID and fault
// count are 0.
BagEventDrawFacts GameEventManager::DrawFacts() const {
    BagEventDrawFacts facts;
    GameCtl* game = GameCtl::Instance();
    if (auto player = UserDataMgr::PlayerData()) facts.regretBalls = player->RegretBall();
    facts.hasTurnRecord = BoutCount() > 0;
    facts.lastFaultCount = game ? game->GetFaultCount() : 0;
    facts.stageID = StageID();
    if (game) {
        const auto rest = RestBallList(*game);
        facts.restBalls = static_cast<int>(rest.size());
        facts.nearBallAmount = CalculateNearBallAmount(rest);
        facts.nearEdgeAmount = CalculateNearEdgeAmount(rest);
    }
    return facts;
}

// A schedule shipped with the game wins over a saved one. Stage 12 looks for the resource
// Json/BagEvent/BagEvent12 first, then the file BagEvent12.json; with neither, the result is null.
std::shared_ptr<ConfigHelper> GameEventManager::GetSiteConfig(int stageID) {
    const std::string id = std::to_string(stageID);
    if (auto shipped = engine::Resources::Load<engine::TextAsset>("Json/BagEvent/BagEvent" + id))
        return ScheduleOf(std::string(shipped->text()));
    const std::string saved = IOUtil::GetFullPath("BagEvent" + id + ".json");
    if (!saved.empty() && IOUtil::isExist(saved)) return ScheduleOf(IOUtil::LoadFromJsonFile(saved));
    engine::Log::Info("袋口配置不存在BagEvent" + id);
    return nullptr;
}

// Holds the handlers that live as long as one stage. The stage load handler is kept apart in Open,
// as it has to survive Clear to start the next stage.
void GameEventManager::InitListener() {
    if (listening) return;
    EventMgr::Add(GameEvent::ClearStage, this, &GameEventManager::OnStageClear);
    EventMgr::Add(GameEvent::Start, this, &GameEventManager::OnPowerStart);
    EventMgr::Add(GameEvent::PO_AddMainBallTelescope, this, &GameEventManager::OnAddMainBallTelescope);
    EventMgr::Add(GameEvent::PO_AddTelescope, this, &GameEventManager::OnAddTelescope);
    EventMgr::Add(GameEvent::RegretBall, this, &GameEventManager::OnRegretBall);
    listening = true;
}

// Must mirror InitListener: a handler added there but not removed here would be added again on the
// next stage.
void GameEventManager::ClearListener() {
    if (!listening) return;
    EventMgr::Remove(GameEvent::ClearStage, this, &GameEventManager::OnStageClear);
    EventMgr::Remove(GameEvent::Start, this, &GameEventManager::OnPowerStart);
    EventMgr::Remove(GameEvent::PO_AddMainBallTelescope, this, &GameEventManager::OnAddMainBallTelescope);
    EventMgr::Remove(GameEvent::PO_AddTelescope, this, &GameEventManager::OnAddTelescope);
    EventMgr::Remove(GameEvent::RegretBall, this, &GameEventManager::OnRegretBall);
    listening = false;
}

// Events and the delayed line are stopped first so that neither reaches a controller being taken
// down. The controller then ends its stage, the view lets go of it, and only then is it destroyed.
void GameEventManager::Clear() {
    ClearListener();
    CancelInvoke(&GameEventManager::AutoUseTargetLine);
    if (bagEventCtl) {
        bagEventCtl->OnClearStage();
        if (bagPredictionDisplayer) bagPredictionDisplayer->SetMessageListener(nullptr);
        bagEventCtl.reset();
    }
}

// Leaves active and the stage load subscription as they are, so the next load sets everything up
// again.
void GameEventManager::OnStageClear(const std::any&) {
    Clear();
    MissFeedback(MatchHooks::Instance().PocketEventHud.ClearMissListener);
}

void GameEventManager::OnPowerStart(const std::any&) {
    if (!active || !bagEventCtl) return;
    bagEventCtl->OnPowerStart();
    AutoUseTargetLine();
}

// Automatic regrets and payloads of another type are ignored. The controller goes back to the
// given round at once; the target line follows after a delay, which Clear cancels if the stage
// ends first.
void GameEventManager::OnRegretBall(const std::any& payload) {
    const auto* regret = std::any_cast<WholeDefine::RegretBallParameter>(&payload);
    if (!regret || regret->Auto || !bagEventCtl) return;
    bagEventCtl->ReturnToPreTurn(regret->Round);
    Invoke(&GameEventManager::AutoUseTargetLine, kRegretLineAfter);
}

void GameEventManager::AutoUseTargetLine() {
    const auto& player = UserDataMgr::PlayerData();
    if (player && player->Telescope() >= 1) SetTargetLine();
}

// With a stage running the controller plays the event. Otherwise a record is made here and handed
// straight to the view, with its triggers paused beforehand; an ID the factory makes nothing for
// is dropped.
void GameEventManager::Excute(int eventID) {
    if (bagEventCtl) {
        bagEventCtl->ExcuteAnEvent(eventID, 0, engine::Vector3::zero);
        return;
    }
    auto record = BagEventFactory::CreateBagEvent(eventID, 0);
    if (!record) return;
    record->PauseTriggers();
    if (bagEventDisplayer) {
        bagEventDisplayer->ExcuteAnEvent(record, engine::Vector3::zero);
    } else {
        engine::Log::Warning("The telescope line has no event view to play it");
    }
}

void GameEventManager::SetTargetLine() {
    Excute(kTargetLineID);
}

void GameEventManager::SetMainBallLine() {
    Excute(kMainLineID);
}

// Reacts to gains alone: a change of 2 draws the line, while 0, -1 or a payload that is not an int
// does nothing.
void GameEventManager::OnAddTelescope(const std::any& payload) {
    const int* change = std::any_cast<int>(&payload);
    if (change && *change > 0) SetTargetLine();
}

void GameEventManager::OnAddMainBallTelescope(const std::any& payload) {
    const int* change = std::any_cast<int>(&payload);
    if (change && *change > 0) SetMainBallLine();
}

// Has no effect before Init has built the controller; the site is not remembered for later.
void GameEventManager::SetStartBagSite(int site) {
    if (bagEventCtl) bagEventCtl->SetStartBagType(site);
}

int GameEventManager::Round() const {
    GameCtl* game = GameCtl::Instance();
    return game ? game->Round : 0;
}

int GameEventManager::BoutCount() const {
    GameCtl* game = GameCtl::Instance();
    return game ? static_cast<int>(game->BoutList.size()) : 0;
}

// Gives 0 when no stage stands, and Init would then look for a schedule numbered 0.
int GameEventManager::StageID() const {
    GameCtl* game = GameCtl::Instance();
    return game && game->Stage ? game->Stage->StageID : 0;
}

int GameEventManager::StartBagReward() const {
    GameCtl* game = GameCtl::Instance();
    return game && game->Stage ? static_cast<int>(game->Stage->StartBagReward) : 0;
}
