#pragma once
// The plug of the stage modes: each mode's folder registers, for the stage types it plays, a factory
// that attaches its GameLogic to the match controller's object; the controller attaches the stage's
// mode when it builds the stage (the plain GameLogic, a normal stage's play, where none is
// registered). Reporters that do not belong to one mode (the treasure node's) register by reporter
// type. SingletonBaseRegistry::ResetAll forgets every registration (tests start afresh).
#include <functional>

#include "stages/config/StageType.h"

namespace engine {
class GameObject;
}  // namespace engine

class GameLogic;
class GameReporter;

namespace StageModes {

using Factory = std::function<GameLogic*(engine::GameObject&)>;
using ReporterFactory = std::function<GameReporter*(engine::GameObject&)>;

// The reporter type of a treasure node's stage (GameCtl::StartGame's reporterType 1).
inline constexpr int kTreasureReporter = 1;

void Register(StageType type, Factory factory);
bool IsRegistered(StageType type);
// The mode of that type on the object; the plain GameLogic when none is registered or the factory
// made none. Never null.
GameLogic* Attach(StageType type, engine::GameObject& game);

void RegisterReporter(int reporterType, ReporterFactory factory);
bool IsReporterRegistered(int reporterType);
// The reporter of that type on the object, or null when none is registered.
GameReporter* AttachReporter(int reporterType, engine::GameObject& game);

}  // namespace StageModes
