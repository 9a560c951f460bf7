#include "match/GameEventManager.h"

#include "core/ConfigHelper.h"
#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "data/PlayerData.h"
#include "data/UserDataMgr.h"
#include "data/io/IOUtil.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "match/GameCtl.h"
#include "match/events/BagEventDraw.h"
#include "table/TableLayers.h"
#include "table/balls/BallCtlBase.h"

namespace {

std::shared_ptr<ConfigHelper> ScheduleOf(const std::string& json) {
    return std::make_shared<ConfigHelper>(json, "root", "bagEvent", "turn", false);
}

// Object balls still on the table: neither the cue ball nor a potted one.
int RestBalls(const GameCtl& game) {
    int rest = 0;
    for (const auto& ball : game.AllBallCtlList) {
        if (!ball) continue;
        engine::GameObject* go = ball->gameObject();
        if (go->CompareTag(TableTags::MainBall) || go->layer() == TableLayers::IntoBag) continue;
        ++rest;
    }
    return rest;
}

}  // namespace

void GameEventManager::Awake() {
    instance = this;
}

void GameEventManager::OnDestroy() {
    Close();
    if (instance.Get() == this) instance = nullptr;
}

bool GameEventManager::IsForbidenBag(BagType bag) {
    GameEventManager* manager = Instance();
    return manager && manager->bagEventCtl && manager->bagEventCtl->IsForbidenBag(bag);
}

void GameEventManager::Open() {
    Close();
    active = true;
    EventMgr::Add(GameEvent::StageLoadComplete, this, &GameEventManager::OnStageLoad);
    hearingStageLoads = true;
}

void GameEventManager::Close() {
    Clear();
    active = false;
    if (hearingStageLoads)
        EventMgr::Remove(GameEvent::StageLoadComplete, this, &GameEventManager::OnStageLoad);
    hearingStageLoads = false;
}

void GameEventManager::OnStageLoad(const std::any& payload) {
    ManuallStageLoad(payload, nullptr);
}

void GameEventManager::ManuallStageLoad(const std::any&, std::shared_ptr<ConfigHelper> cfg) {
    Init(std::move(cfg));
    bagEventCtl->OnStageLoadCompleted();
}

void GameEventManager::Init(std::shared_ptr<ConfigHelper> cfg) {
    // A stage loaded over a running one starts from a clean controller and one set of handlers.
    Clear();
    InitListener();
    if (!cfg) cfg = GetSiteConfig(StageID());
    if (!bagEventDisplayer || !bagPredictionDisplayer)
        engine::Log::Warning("Pocket events run without their views: none is set on the manager");
    auto store =
        std::make_unique<BagPredictionCtl>(StartBagReward(), bagPredictionDisplayer, std::move(cfg), [this] {
            BagEventDrawFacts facts;
            GameCtl* game = GameCtl::Instance();
            if (auto player = UserDataMgr::PlayerData()) facts.regretBalls = player->RegretBall();
            facts.hasTurnRecord = BoutCount() > 0;
            facts.lastFaultCount = game ? game->GetFaultCount() : 0;
            facts.stageID = StageID();
            if (game) facts.restBalls = RestBalls(*game);
            return BagEventDraw::Draw(facts);
        });
    bagEventCtl = std::make_unique<BagEventCtl>(std::move(store), bagEventDisplayer, *this);
}

std::shared_ptr<ConfigHelper> GameEventManager::GetSiteConfig(int stageID) {
    const std::string id = std::to_string(stageID);
    if (auto shipped = engine::Resources::Load<engine::TextAsset>("Json/BagEvent/BagEvent" + id))
        return ScheduleOf(std::string(shipped->text()));
    const std::string saved = IOUtil::GetFullPath("BagEvent" + id + ".json");
    if (!saved.empty() && IOUtil::isExist(saved)) return ScheduleOf(IOUtil::LoadFromJsonFile(saved));
    engine::Log::Info("袋口配置不存在BagEvent" + id);
    return nullptr;
}

void GameEventManager::InitListener() {
    if (listening) return;
    EventMgr::Add(GameEvent::ClearStage, this, &GameEventManager::OnStageClear);
    EventMgr::Add(GameEvent::Start, this, &GameEventManager::OnPowerStart);
    EventMgr::Add(GameEvent::RegretBall, this, &GameEventManager::OnRegretBall);
    listening = true;
}

void GameEventManager::ClearListener() {
    if (!listening) return;
    EventMgr::Remove(GameEvent::ClearStage, this, &GameEventManager::OnStageClear);
    EventMgr::Remove(GameEvent::Start, this, &GameEventManager::OnPowerStart);
    EventMgr::Remove(GameEvent::RegretBall, this, &GameEventManager::OnRegretBall);
    listening = false;
}

void GameEventManager::Clear() {
    ClearListener();
    if (bagEventCtl) {
        bagEventCtl->OnClearStage();
        bagEventCtl.reset();
    }
}

void GameEventManager::OnStageClear(const std::any&) {
    Clear();
}

void GameEventManager::OnPowerStart(const std::any&) {
    if (!active || !bagEventCtl) return;
    bagEventCtl->OnPowerStart();
}

void GameEventManager::OnRegretBall(const std::any& payload) {
    const auto* regret = std::any_cast<WholeDefine::RegretBallParameter>(&payload);
    if (!regret || regret->Auto || !bagEventCtl) return;
    bagEventCtl->ReturnToPreTurn(regret->Round);
}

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

int GameEventManager::StageID() const {
    GameCtl* game = GameCtl::Instance();
    return game && game->Stage ? game->Stage->StageID : 0;
}

int GameEventManager::StartBagReward() const {
    GameCtl* game = GameCtl::Instance();
    return game && game->Stage ? static_cast<int>(game->Stage->StartBagReward) : 0;
}
