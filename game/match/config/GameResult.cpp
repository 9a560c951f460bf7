/*
 * Maps a stage type to a fresh record of the matching subclass, whose other fields keep their
 * defaults.
 */
#include "match/config/GameResult.h"

std::shared_ptr<GameResult> CreateGameResult(::StageType type, const std::string& nodeID) {
    switch (type) {
        case StageType::Normal:
            return std::make_shared<NormalGameResult>();
        case StageType::Special:
            return std::make_shared<SpecialGameResult>();
        case StageType::Hero:
            return std::make_shared<HeroGameResult>();
        // The one type that uses nodeID; the others ignore the argument.
        case StageType::Ring: {
            auto result = std::make_shared<RingGameResult>();
            result->NodeID = nodeID;
            return result;
        }
        case StageType::Constellation:
            return std::make_shared<ConstellationResult>();
        case StageType::AI:
            return std::make_shared<AIGameResult>();
        case StageType::NormalThreeStar:
            return std::make_shared<NormalStarGameResult>();
        case StageType::RewardStage:
            return std::make_shared<RewardGameResult>();
        // A caller has to test for null before it sets StageType or StageID on the result.
        default:
            return nullptr;
    }
}
