/*
 * Drives the aid buttons and their glows from game events. The two buttons read their counts from
 * the player data whenever an event says it may have changed, and pass presses on to the match
 * panel, which carries out the aid. The glows share TurnGlowCtl, which reacts to each turn start
 * and asks the derived class for the alpha. Each component subscribes in OnEnable and removes the
 * same handlers in OnDisable, so the two lists have to stay matched.
 */
#include "hud/aids/AidButtons.h"

#include <string>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "hud/panel/GamePanel.h"
#include "match/GameCtl.h"
#include "services/windows/AdsWindowTools.h"

namespace {

// Reads as 0 while no player data is loaded, so the label shows a number in any case.
int Telescopes() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->Telescope() : 0;
}

int RegretBalls() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->RegretBall() : 0;
}

// The current panel comes first. The fallback walks up the widget's parents, inactive ones
// included, so a press still finds its panel when none is current.
GamePanel* PanelOf(engine::Component& widget) {
    GamePanel* panel = GamePanel::Current();
    return panel ? panel : widget.GetComponentInParent<GamePanel>(true);
}

}  // namespace

void GP_LineBtn::OnEnable() {
    EventMgr::Add(GameEvent::PO_AddTelescope, this, &GP_LineBtn::OnCount);
    EventMgr::Add(GameEvent::Start, this, &GP_LineBtn::OnCount);
    EventMgr::Add(GameEvent::IsTurnAIHit, this, &GP_LineBtn::OnAITurn);
    EventMgr::Add(GameEvent::AIStageTurnPlayer, this, &GP_LineBtn::OnPlayerTurn);
    // A finished stage load also clears the AI flag, so one left set by the previous stage does
    // not block the button.
    EventMgr::Add(GameEvent::StageLoadComplete, this, &GP_LineBtn::OnPlayerTurn);
    // Counts may have changed while the button was disabled and missed the events, so the text is
    // refreshed at once.
    ShowCount();
}

void GP_LineBtn::OnDisable() {
    EventMgr::Remove(GameEvent::PO_AddTelescope, this, &GP_LineBtn::OnCount);
    EventMgr::Remove(GameEvent::Start, this, &GP_LineBtn::OnCount);
    EventMgr::Remove(GameEvent::IsTurnAIHit, this, &GP_LineBtn::OnAITurn);
    EventMgr::Remove(GameEvent::AIStageTurnPlayer, this, &GP_LineBtn::OnPlayerTurn);
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &GP_LineBtn::OnPlayerTurn);
}

void GP_LineBtn::ShowCount() {
    if (text_count) text_count->SetText(std::to_string(Telescopes()));
}

void GP_LineBtn::OnBtn() {
    // During the AI's turn the press is dropped here and never reaches the panel.
    if (IsTurnAIHit) return;
    if (GamePanel* panel = PanelOf(*this)) panel->OnBtn_Telescope();
}

void GP_RegretBallBtn::OnEnable() {
    EventMgr::Add(GameEvent::PO_AddRegretBall, this, &GP_RegretBallBtn::OnCount);
    // Refreshes on the regret event as well as on added balls, so the label follows both
    // directions of change.
    EventMgr::Add(GameEvent::RegretBall, this, &GP_RegretBallBtn::OnCount);
    ShowCount();
}

void GP_RegretBallBtn::OnDisable() {
    EventMgr::Remove(GameEvent::PO_AddRegretBall, this, &GP_RegretBallBtn::OnCount);
    EventMgr::Remove(GameEvent::RegretBall, this, &GP_RegretBallBtn::OnCount);
}

void GP_RegretBallBtn::ShowCount() {
    if (text_count) text_count->SetText(std::to_string(RegretBalls()));
}

// There is no turn check here, unlike GP_LineBtn. The click sounds even when no panel is found.
void GP_RegretBallBtn::OnBtn() {
    AdsWindowTools::ClickSound();
    if (GamePanel* panel = PanelOf(*this)) panel->OnBtn_RegretBall();
}

void TurnGlowCtl::Awake() {
    // Takes the group from its own object and replaces whatever was assigned to cg before. Without
    // one, OnStart does nothing.
    cg = GetComponent<engine::ui::CanvasGroup>();
}

void TurnGlowCtl::OnEnable() {
    EventMgr::Add(GameEvent::Start, this, &TurnGlowCtl::OnStart);
}

void TurnGlowCtl::OnDisable() {
    EventMgr::Remove(GameEvent::Start, this, &TurnGlowCtl::OnStart);
}

void TurnGlowCtl::OnStart(const std::any&) {
    if (cg) cg->SetAlpha(AlphaAtTurnStart());
}

float GP_RegretBallEffectCtl::AlphaAtTurnStart() const {
    GameCtl* game = GameCtl::Instance();
    // The glow goes out only if a match exists and CheckHitBall returns true. With no match
    // controller the result is 1, so the glow stays on.
    return game && game->CheckHitBall() ? 0.0f : 1.0f;
}
