#pragma once
// The physics layers and tags of the table, and the layer matrix that makes them work together:
// balls roll on the cloth and bounce off cushions and obstacles; a ball that starts its pocket drop
// moves to the potted-ball layer, which meets nothing but the collector below the pockets, so it
// falls through the cloth; the tap targets of the balls are seen by casts only.
#include <string_view>

namespace TableLayers {

inline constexpr int Default = 0;          // a ball here takes no part in the match
inline constexpr int Pocket = 8;           // "Trigger": the pocket volumes
inline constexpr int Ball = 9;             // balls in play
inline constexpr int IntoBag = 10;         // potted balls and the collector
inline constexpr int Cloth = 11;           // the cloth under the balls
inline constexpr int Prepare = 13;         // the cue ball between shots
inline constexpr int BallClick = 17;       // the balls' tap targets
inline constexpr int TableEdge = 19;       // cushions and rails
inline constexpr int Obstacle = 20;        // solid obstacle parts
inline constexpr int TableZone = 23;       // slow-motion zones
inline constexpr int ObstacleZone = 24;    // portal and split-pad volumes
inline constexpr int RewardMainBall = 25;  // the cue ball of a reward stage, from the strike on
inline constexpr int FreeBall = 26;        // "freeball": where a free ball may be placed (casts only)
inline constexpr int Hint = 27;            // the pocket-mouth markers of the aiming aid (casts only)

}  // namespace TableLayers

namespace TableTags {

inline constexpr std::string_view MainBall = "MainBall";
inline constexpr std::string_view Ball = "Ball";
inline constexpr std::string_view Edge = "Edge";
inline constexpr std::string_view TableBottom = "TableBottom";
inline constexpr std::string_view SlowBall = "SlowBall";
inline constexpr std::string_view Bag = "Bag";
inline constexpr std::string_view Hint = "hint";

}  // namespace TableTags

class TablePhysics {
  public:
    // Ball radius and the height of ball centres above the table object's origin plane.
    static constexpr float BallRadius = 0.5f;

    // Sets the layer matrix in the running engine's physics world. Idempotent and cheap when the
    // matrix is already set; the table controller and every ball call it when they wake.
    static void Apply();
};
