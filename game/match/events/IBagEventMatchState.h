#pragma once
// What the pocket-event controller reads of the running match.
class IBagEventMatchState {
  public:
    virtual ~IBagEventMatchState() = default;
    // The match controller's turn counter.
    virtual int Round() const = 0;
    // The number of turn records.
    virtual int BoutCount() const = 0;
    virtual int StageID() const = 0;
    // The stage's starting pocket.
    virtual int StartBagReward() const = 0;
};
