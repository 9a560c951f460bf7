#pragma once
// What the duel's referee hands to the free ball of the in-match aids: after a foul the side to
// shoot next holds the cue ball in hand at its reset spot. The referee has put the ball there and
// raised PO_UseFreeBall already; ballInHand then says which side holds it, so that the drag handle
// goes to the player and the computer places the ball itself. The composition installs it once
// the aids' free ball exists; left empty, the referee logs the grant.
#include <functional>

struct AIDuelLinks {
    static inline std::function<void(bool playerHasBall)> ballInHand;
};
