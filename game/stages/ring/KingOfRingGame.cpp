/*
 * Runs a ring stage shot by shot. OnTableBuilt keeps the table's first ring as a hidden template,
 * and PlaceRing puts a copy of it wherever the ring should stand. A potted target ball arms the
 * current ring, OnAllBallStop plays the stop if the cue ball rests in it, and OnPowerEnd counts
 * the hit and then either reports the result or remembers the ring's place and moves it.
 * OnRegretBall goes back through those places one by one.
 */
#include "stages/ring/KingOfRingGame.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "match/GameCtl.h"
#include "match/StageModes.h"
#include "services/windows/AdsWindowTools.h"
#include "stages/ring/KingOfRingReporter.h"
#include "stages/ring/RingCtl.h"
#include "stages/ring/RingInfoWindow.h"
#include "stages/ring/RingModeTools.h"

void KingOfRingGame::Awake() {
    EventMgr::Add(GameEvent::TargetBallIntoBag, this, &KingOfRingGame::OnTargetBallIntoBag);
    EventMgr::Add(GameEvent::RegretBall, this, &KingOfRingGame::OnRegretBall);
}

void KingOfRingGame::OnDestroy() {
    EventMgr::Remove(GameEvent::TargetBallIntoBag, this, &KingOfRingGame::OnTargetBallIntoBag);
    EventMgr::Remove(GameEvent::RegretBall, this, &KingOfRingGame::OnRegretBall);
}

void RingStageLogic::OnLoad() {
    const auto& player = UserDataMgr::PlayerData();
    // RingInfo missing from the player's list means the window has not been shown yet. Without
    // player data nothing opens and no step is recorded.
    if (player && std::find(player->GuideStepSet.begin(), player->GuideStepSet.end(), GuideStep::RingInfo) ==
                      player->GuideStepSet.end()) {
        RingInfoWindow::OpenNew();
        UserDataMgr::AddGuideStep(GuideStep::RingInfo);
    }
}

bool RingStageLogic::GivesFreeBall() const {
    // The hard stages share this class, but only the Ring type gives a free ball.
    return Game().Stage->Type == StageType::Ring;
}

void KingOfRingGame::OnLoad() {
    GameCtl& game = Game();
    // The treasure reporter comes from the mode registry, while type 0 attaches this mode's own.
    // Any other type leaves the reporter as it is, and OnPowerEnd copes with a null one.
    if (game._reporterType == StageModes::kTreasureReporter)
        game._gameReporter = StageModes::AttachReporter(StageModes::kTreasureReporter, *gameObject());
    else if (game._reporterType == 0)
        game._gameReporter = gameObject()->AddComponent<KingOfRingReporter>();
    RingStageLogic::OnLoad();
}

void KingOfRingGame::OnTableBuilt() {
    _template = RingModeTools::FirstRing();
    if (!_template) {
        GameCtl* game = GameCtl::Instance();
        engine::Log::Errorf("King of Ring stage {} has no ring obstacle: it ends without hits",
                            game && game->Stage ? game->Stage->StageID : 0);
        noRing = true;
        return;
    }
    // Hidden rather than destroyed, because every later ring is copied from it. The first copy
    // takes the template's own position, so the stage opens with the ring where the table put it.
    _template->gameObject()->SetActive(false);
    PlaceRing(_template->transform()->position());
}

void KingOfRingGame::PlaceRing(const engine::Vector3& position) {
    if (!_template) return;
    // The old ring goes at once, before the copy is made, so the two do not stand on the table
    // together. The copy starts inactive like its template and is switched on only after it has
    // been moved and reset.
    if (_curRing) engine::DestroyImmediate(_curRing->gameObject());
    engine::GameObject* copy = engine::Instantiate(_template->gameObject(), _template->transform()->parent());
    copy->transform()->SetPosition(position);
    _curRing = copy->GetComponent<RingCtl>();
    if (_curRing) _curRing->ResetRing();
    copy->SetActive(true);
}

void KingOfRingGame::OnTargetBallIntoBag(const std::any&) {
    if (!_curRing) return;
    _curRing->RingActive = true;
    _curRing->UpdateState();
}

void KingOfRingGame::OnAllBallStop() {
    GameLogic::OnAllBallStop();
    if (!_curRing || !_curRing->RingActive || !_curRing->IsStaying()) return;
    _curRing->PlayStop();
    _curRing->PlayExternalStop();
    // Carries the count before this hit, since OnPowerEnd raises it afterwards: the first hit
    // sends 0, the third 2. The longer delay leaves the stop animation time to play before the
    // ring is replaced.
    EventMgr::Tigger(GameEvent::RingsBallIntoBag, hitCounter);
    if (GameCtl* game = GameCtl::Instance()) game->PowerEndDelay = kStopDelay;
}

void KingOfRingGame::OnPowerEnd() {
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    const auto bout = game->GetBout();
    // Counted before IsGameOver is asked, so the third hit ends the game with the same shot. On
    // that path the ring stays where it is and no place is stored.
    if (_curRing && _curRing->IsStaying() && bout && bout->IntoTargetBallCount > 0) ++hitCounter;
    if (IsGameOver()) {
        if (game->_gameReporter) game->_gameReporter->DoReport(this, hitCounter);
        return;
    }
    // Stored before PlaceRing destroys the ring. If the ring stood at A, then B, and is now at C,
    // the list is A, B; taking a shot back returns it to B and leaves A.
    if (_curRing) _positionList.push_back(_curRing->transform()->position());
    PlaceRing({engine::Random::Range(xMin, xMax), 0, engine::Random::Range(zMin, zMax)});
}

void KingOfRingGame::OnRegretBall(const std::any&) {
    // Nothing to go back to before the first finished shot.
    if (_positionList.empty() || !_template) return;
    const engine::Vector3 position = _positionList.back();
    _positionList.pop_back();
    engine::Log::Info("重置把环 " + (_curRing ? _curRing->gameObject()->name() : std::string("null")));
    PlaceRing(position);
}

void KingOfRingGame::OnClear() {
    if (_curRing) engine::DestroyImmediate(_curRing->gameObject());
    _curRing = nullptr;
    ClosePopup();
    _positionList.clear();
}

bool KingOfRingGame::IsGameOver() {
    if (noRing || hitCounter >= kMaxHits) return true;
    const auto& player = UserDataMgr::PlayerData();
    if (player && player->HP == 0) return true;
    GameCtl* game = GameCtl::Instance();
    if (!game || !game->Stage || !game->Stage->BallList) return false;
    const auto& balls = *game->Stage->BallList;
    // Null entries and ball number 0 count as done. With 0, 3 and 7 in the list, the game ends
    // once 3 and 7 are in a bag. An empty list ends it too, since all_of is true there.
    return std::all_of(balls.begin(), balls.end(),
                       [](const auto& ball) { return !ball || ball->Number == 0 || ball->IntoBag; });
}

void KingOfRingGame::ClosePopup() {
    if (_popupWindow) _popupWindow->CloseWindow();
    _popupWindow = nullptr;
}

void KingOfRingGame::ResetGame() {
    ClosePopup();
    AdsWindowTools::ClickSound();
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    // The caller records this run before the stage starts again.
    game->GameResultCall();
    game->ResetStage(false);
}

void KingOfRingGame::Leave() {
    ClosePopup();
    RingModeTools::ShowMapAndScene(true);
    AdsWindowTools::ClickSound();
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    // The caller gets its result while the stage is still loaded, so this has to stay ahead of
    // ClearStage.
    game->GameResultCall();
    game->ClearStage();
    RingModeTools::HideGamePanel();
}

void KingOfRingGame::Exit() {
    Leave();
}

void KingOfRingGame::Next() {
    Leave();
}
