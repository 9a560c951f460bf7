/*
 * Gives the table's components one place to ask about the match. Get() calls the installed source
 * afresh each time and falls back to a shared set of defaults when there is no source or it
 * returns null. Callers therefore always receive an object, but the pointers it hands out can
 * still be null.
 */
#include "table/TableMatchState.h"

#include <utility>

#include "core/SingletonBase.h"

namespace {

// Holds no data, so one instance serves every caller; an aim point written to it is dropped.
class NoMatch final : public TableMatchState {
  public:
    GameState GetGameState() const override { return GameState::NotStarted; }
    const ::Stage* GetStage() const override { return nullptr; }
    engine::Vector3 GetAimPos() const override { return engine::Vector3::zero; }
    engine::Transform* GetBallFollowContainer() const override { return nullptr; }
    engine::Transform* GetObstacleContainer() const override { return nullptr; }
    ::MainBallCtl* GetMainBallCtl() const override { return nullptr; }
    ::TableCtl* GetTableCtl() const override { return nullptr; }
    std::string GetNodeID() const override { return {}; }
    bool IsForbidenBag(BagType) const override { return false; }
    void SetAimPos(const engine::Vector3&) override {}
    std::vector<::BallCtlBase*> GetAllBalls() const override { return {}; }
    ::CueCtl* GetCueCtl() const override { return nullptr; }
    ::LineCtl* GetAimLine() const override { return nullptr; }
    ::TargetBallineCtl* GetTargetBallLine() const override { return nullptr; }
    bool IsAimCorrecting() const override { return false; }
    std::optional<engine::Vector3> GetLockingBallDirection() const override { return std::nullopt; }
    bool IsClickTableSetPowerDire() const override { return true; }
    bool IsPlayerRound() const override { return true; }
};

// A function-local static is built on first use, so Install works even from another file's static
// initialisation.
TableMatchState::Source& Installed() {
    static TableMatchState::Source source;
    return source;
}

}  // namespace

void TableMatchState::Install(Source source) {
    Installed() = std::move(source);
    // Tests start afresh through the singletons' reset.
    SingletonBaseRegistry::Register([] { Installed() = nullptr; });
}

bool TableMatchState::IsInstalled() {
    return static_cast<bool>(Installed());
}

TableMatchState& TableMatchState::Get() {
    static NoMatch none;
    if (Installed()) {
        // The result is not kept, so a match controller that appears or goes away counts from the
        // next call.
        if (TableMatchState* state = Installed()()) return *state;
    }
    return none;
}

bool TableMatchState::IsStageType(StageType type) {
    // Without a stage the answer is false for every type.
    const ::Stage* stage = Get().GetStage();
    return stage && stage->Type == type;
}
