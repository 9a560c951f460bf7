#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween.
//
// Build it right after creation, before its first step: a tween put into a sequence is driven by
// it from then on (its delay becomes a gap before it; endless loops become one loop). A nested
// tween reads its start values when the timeline first reaches it, so an appended move starts
// where the previous one ended. Callbacks fire when the timeline passes their time.
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public TweenOf<Sequence> {
  public:
    // Use Tweens::Sequence(); this is its plumbing.
    Sequence();

    // After everything so far.
    SequencePtr Append(const TweenPtr& tween);
    // At the same time as the last tween appended, joined or inserted.
    SequencePtr Join(const TweenPtr& tween);
    SequencePtr Insert(float atPosition, const TweenPtr& tween);
    // Before everything so far (which moves later by the tween's length).
    SequencePtr Prepend(const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(TweenCallback callback);
    SequencePtr InsertCallback(float atPosition, TweenCallback callback);
    SequencePtr PrependCallback(TweenCallback callback);

  protected:
    void Startup() override;
    void ApplyCycle(int loop, double cyclePosition) override;
    void BeginLoop(int loop) override;
    void RewindToStart() override;
    bool AnyTargetLost() const override;
    double CycleDuration() const override { return duration_; }

  private:
    struct Item {
        double start = 0;
        double length = 0;
        TweenPtr tween;  // null for a callback
        TweenCallback callback;
        int order = 0;
    };

    bool CanAdd(const char* what) const;
    bool Adopt(const TweenPtr& tween, const char* what);
    void InsertItem(Item item);
    void ShiftAll(double by);
    // Moves the timeline from timeline_ to `to`, driving the nested tweens and firing callbacks.
    void Evaluate(double to);
    void RewindChildren();

    std::vector<Item> items_;
    double duration_ = 0;
    double lastInsertTime_ = 0;
    double timeline_ = -1;  // below 0: nothing of the current loop has been played
    int nextOrder_ = 0;
};

}  // namespace engine
