/*
 * Turns a call to Show into a game event, whoever listens.
 */
#include "ai/windows/AIHudParts.h"

#include "core/EventMgr.h"

void AIShowIconTips::Show() {
    EventMgr::Tigger(GameEvent::AITurnPlayerAimPpplayerOver);
}
