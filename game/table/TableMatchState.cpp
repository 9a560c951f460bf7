#include "table/TableMatchState.h"

#include <utility>

namespace {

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
};

TableMatchState::Source& Installed() {
    static TableMatchState::Source source;
    return source;
}

}  // namespace

void TableMatchState::Install(Source source) {
    Installed() = std::move(source);
}

bool TableMatchState::IsInstalled() {
    return static_cast<bool>(Installed());
}

const TableMatchState& TableMatchState::Get() {
    static const NoMatch none;
    if (Installed()) {
        if (const TableMatchState* state = Installed()()) return *state;
    }
    return none;
}

bool TableMatchState::IsStageType(StageType type) {
    const ::Stage* stage = Get().GetStage();
    return stage && stage->Type == type;
}
