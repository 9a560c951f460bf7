#pragma once
// The record of one shot of a match: its inputs with the table before it, and the pot and fault
// counts that the match, the aids and the HUD read. The match controller keeps one per shot in its
// BoutList; a regret removes the last one.
#include <memory>

#include "match/config/BoutOperate.h"

enum class BoutType {
    AI = 0,
    Player = 1,
    // Every stage type but the duel.
    Normal = 2,
};

class Bout {
  public:
    // 0 for the first shot of a match, the previous bout's + 1 after.
    int boutID = 0;
    std::shared_ptr<::BoutOperate> BoutOperate = std::make_shared<::BoutOperate>();
    // Object balls potted in this shot (not counted in duels).
    int IntoTargetBallCount = 0;
    // Obstacle balls potted in this shot; nothing in the match counts them yet.
    int IntoObstacleBallCount = 0;
    // Pots of the current unbroken run: carried over from the previous bout, + 1 per pot, 0 after a fault.
    int Combo = 0;
    // Consecutive shots without a pot: carried over, + 1 at the rest of an empty shot, 0 at any pot.
    int FaultCount = 0;
    BoutType boutType = BoutType::Normal;
};
