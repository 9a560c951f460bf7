#pragma once
// The result record of one match: created by the match controller for the stage type when a stage
// starts, filled by the evaluation of the shots and by the report windows, and handed to the caller's
// result callback. One subclass per stage type but Hard.
#include <memory>
#include <string>
#include <vector>

#include "core/WholeDefine.h"
#include "stages/config/StageType.h"

class GameResult {
  public:
    virtual ~GameResult() = default;

    ::StageType StageType{};
    int StageID = 0;
    bool Complete = false;
    // The rewards the report windows granted.
    std::vector<WholeDefine::KeyValue> RewardList;
    bool PlayerIsUpLv = false;
    bool TitleIsUpLv = false;

    // The all-combo flag of the types that keep one; false for the others.
    virtual bool IsAllCombo() const { return false; }
};

class NormalGameResult : public GameResult {
  public:
    bool AllCombo = false;
    bool IsAllCombo() const override { return AllCombo; }
};

class SpecialGameResult : public GameResult {
  public:
    // Never filled: no reader needs the ring index beyond IsCenter.
    int RingIndex = 0;
    // The cue ball rests in the innermost ring zone after the winning shot.
    bool IsCenter = false;
};

class HeroGameResult : public GameResult {
  public:
    // Hero conditions met, set at a win or when the lives run out.
    int StarCount = 0;
};

class RingGameResult : public GameResult {
  public:
    // Stars, filled by the ring reporter.
    int Result = 0;
    // The match's map node, set when the record is made.
    std::string NodeID;
    std::vector<WholeDefine::KeyValue> BonusItems;
};

class ConstellationResult : public GameResult {
  public:
    // Not filled by the match.
    bool isSucce = false;
};

class AIGameResult : public GameResult {
  public:
    // 3 on a win, 0 on a loss.
    int StarCount = 0;
    // Not filled by the match.
    bool AllCombo = false;
    bool IsAllCombo() const override { return AllCombo; }
};

class NormalStarGameResult : public GameResult {
  public:
    // Not filled: a three-star stage's stars go to the saved progress.
    int StarCount = 0;
    bool AllCombo = false;
    bool IsAllCombo() const override { return AllCombo; }
};

class RewardGameResult : public GameResult {
  public:
    // Only the all-combo clear that cost the cue-ball life sets it, which no reward stage loses.
    bool AllCombo = false;
    bool IsAllCombo() const override { return AllCombo; }
};

// A new record of the class for the stage type (its StageType and StageID not yet set), or null for a
// type without one (Hard and values outside the enumeration). nodeID goes into a ring result.
std::shared_ptr<GameResult> CreateGameResult(::StageType type, const std::string& nodeID);
