/*
 * Clears the shared opponent pointer on destruction only while it still names this object, so a
 * later registration survives.
 */
#include "ai/duel/AIOpponent.h"

AIOpponent::~AIOpponent() {
    if (current == this) current = nullptr;
}
