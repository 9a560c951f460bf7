/*
 * Keeps two tables of factories in one shared singleton, keyed by stage type and by reporter type,
 * and runs the matching factory on the game object when a logic or reporter is attached. An attach
 * uses what its table holds at that moment, so registration has to come first.
 */
#include "match/StageModes.h"

#include <map>

#include "core/SingletonBase.h"
#include "engine/core/GameObject.h"
#include "match/GameLogic.h"
#include "match/GameReporter.h"

namespace {

class Registrations : public SingletonBase<Registrations> {
  public:
    std::map<StageType, StageModes::Factory> modes;
    std::map<int, StageModes::ReporterFactory> reporters;
};

}  // namespace

namespace StageModes {

void Register(StageType type, Factory factory) {
    // A second registration for the same type replaces the first.
    Registrations::Instance().modes[type] = std::move(factory);
}

bool IsRegistered(StageType type) {
    const auto& modes = Registrations::Instance().modes;
    auto it = modes.find(type);
    // A key can hold an empty std::function, and calling one throws, so finding the key is not
    // enough.
    return it != modes.end() && it->second;
}

GameLogic* Attach(StageType type, engine::GameObject& game) {
    const auto& modes = Registrations::Instance().modes;
    auto it = modes.find(type);
    GameLogic* logic = it != modes.end() && it->second ? it->second(game) : nullptr;
    return logic ? logic : game.AddComponent<GameLogic>();
}

void RegisterReporter(int reporterType, ReporterFactory factory) {
    Registrations::Instance().reporters[reporterType] = std::move(factory);
}

bool IsReporterRegistered(int reporterType) {
    const auto& reporters = Registrations::Instance().reporters;
    auto it = reporters.find(reporterType);
    return it != reporters.end() && it->second;
}

GameReporter* AttachReporter(int reporterType, engine::GameObject& game) {
    const auto& reporters = Registrations::Instance().reporters;
    auto it = reporters.find(reporterType);
    // Unlike Attach, there is no fallback component here, so callers must handle null.
    return it != reporters.end() && it->second ? it->second(game) : nullptr;
}

}  // namespace StageModes
