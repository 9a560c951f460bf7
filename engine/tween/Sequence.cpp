/*
 * Places child tweens and callbacks on one timeline and plays it in either direction. The builder
 * methods turn each addition into an Item with a start and a length, and work only until the
 * sequence has started; Startup then sorts the items. ApplyCycle converts a loop position into a
 * timeline position, and Evaluate moves the children and fires the callbacks between timeline_ and
 * that position. BeginLoop rewinds the children for loops that start over.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

double Sanitized(float seconds) {
    // An infinite time would make the whole timeline infinite, so non-finite values count as 0,
    // like negative ones.
    return std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
}

}  // namespace

Sequence::Sequence() : TweenOf<Sequence>(Ease::Linear) {}

bool Sequence::CanAdd(const char* what) const {
    if (!active_) return false;
    // Items added after Startup has sorted the list would sit out of order.
    if (startupDone_) {
        Log::Warningf("Sequence: {} after the sequence started is ignored", what);
        return false;
    }
    return true;
}

bool Sequence::Adopt(const TweenPtr& tween, const char* what) {
    if (!CanAdd(what)) return false;
    const char* problem = nullptr;
    if (!tween) {
        problem = "no tween";
    } else if (tween.get() == this) {
        problem = "the sequence itself";
    } else if (tween->parent_) {
        problem = "a tween already in a sequence";
    } else if (!tween->active_) {
        problem = "a killed tween";
    } else if (tween->startupDone_) {
        problem = "a tween that already started";
    } else {
        // An outermost ancestor has no parent and passes the checks above; adopting it would close
        // a cycle of parents.
        for (const Tween* p = parent_; p; p = p->parent_)
            if (p == tween.get()) problem = "a sequence that holds this one";
    }
    if (problem) {
        Log::Warningf("Sequence: {} of {} is ignored", what, problem);
        return false;
    }
    // Must come before the callers read FullDuration, which becomes the item's length and has to
    // be finite.
    if (tween->loops_ < 0) {
        Log::Warning("Sequence: a nested tween cannot loop forever; it plays once");
        tween->loops_ = 1;
    }
    tween->parent_ = this;
    return true;
}

void Sequence::InsertItem(Item item) {
    item.order = nextOrder_++;
    duration_ = std::max(duration_, item.start + item.length);
    items_.push_back(std::move(item));
}

void Sequence::ShiftAll(double by) {
    for (Item& item : items_)
        item.start += by;
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    if (!Adopt(tween, "Append")) return This();
    // Saved before InsertItem extends duration_, and without the delay, so a following Join lines
    // up with this slot. With duration 2, delay 0.5 and length 1, the tween runs 2.5..3.5 and a
    // Join starts from 2.
    lastInsertTime_ = duration_;
    InsertItem({duration_ + tween->delay_, tween->FullDuration(), tween, nullptr});
    return This();
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    if (!Adopt(tween, "Join")) return This();
    // lastInsertTime_ stays as it is, so several joins in a row share one anchor.
    InsertItem({lastInsertTime_ + tween->delay_, tween->FullDuration(), tween, nullptr});
    return This();
}

SequencePtr Sequence::Insert(float atPosition, const TweenPtr& tween) {
    if (!Adopt(tween, "Insert")) return This();
    lastInsertTime_ = Sanitized(atPosition);
    InsertItem({lastInsertTime_ + tween->delay_, tween->FullDuration(), tween, nullptr});
    return This();
}

SequencePtr Sequence::Prepend(const TweenPtr& tween) {
    if (!Adopt(tween, "Prepend")) return This();
    const double length = tween->delay_ + tween->FullDuration();
    // Makes room for delay and length together: prepending delay 0.5 and length 1 moves an item
    // from 2 to 3.5, and the new tween starts at 0.5.
    ShiftAll(length);
    duration_ += length;
    lastInsertTime_ = 0;
    InsertItem({tween->delay_, tween->FullDuration(), tween, nullptr});
    return This();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    // Only the end moves, so the next Append leaves a gap while a Join still goes beside the last
    // tween.
    if (CanAdd("AppendInterval")) duration_ += Sanitized(seconds);
    return This();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    if (!CanAdd("PrependInterval")) return This();
    const double length = Sanitized(seconds);
    ShiftAll(length);
    // The Join anchor moves along with the item it belongs to.
    lastInsertTime_ += length;
    duration_ += length;
    return This();
}

SequencePtr Sequence::AppendCallback(TweenCallback callback) {
    if (CanAdd("AppendCallback")) InsertItem({duration_, 0, nullptr, std::move(callback)});
    return This();
}

SequencePtr Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    if (CanAdd("InsertCallback")) InsertItem({Sanitized(atPosition), 0, nullptr, std::move(callback)});
    return This();
}

SequencePtr Sequence::PrependCallback(TweenCallback callback) {
    // Nothing is shifted; among items starting at 0 this one comes after those added earlier.
    if (CanAdd("PrependCallback")) InsertItem({0, 0, nullptr, std::move(callback)});
    return This();
}

void Sequence::Startup() {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.start < b.start || (a.start == b.start && a.order < b.order);
    });
}

bool Sequence::AnyTargetLost() const {
    if (Tween::AnyTargetLost()) return true;
    return std::any_of(items_.begin(), items_.end(),
                       [](const Item& item) { return item.tween && item.tween->AnyTargetLost(); });
}

void Sequence::ApplyCycle(int loop, double cyclePosition) {
    if (Tween::AnyTargetLost()) {
        MarkTargetLost();
        return;
    }
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    // With duration 4, position 1 of an odd yoyo loop maps to 3.
    double p = backwards ? duration_ - cyclePosition : cyclePosition;
    if (ease_ != Ease::Linear && duration_ > 0) {
        p = Easing::Evaluate(ease_, static_cast<float>(p), static_cast<float>(duration_), overshoot_,
                             period_) *
            duration_;
    }
    // Back and elastic curves can leave the timeline, so the result is brought into range.
    Evaluate(std::clamp(p, 0.0, duration_));
}

void Sequence::Evaluate(double to) {
    const double from = timeline_;
    if (to >= from) {
        for (Item& item : items_) {
            if (!item.tween) {
                // The start is exclusive and the end inclusive, so a callback fires once per
                // forward pass; after a rewind timeline_ is -1, which lets one at 0 fire.
                if (item.start > from && item.start <= to) {
                    Fire(item.callback);
                    // The callback may have ended the sequence; the remaining items and timeline_
                    // are then left alone.
                    if (!Alive()) return;
                }
                continue;
            }
            if (to < item.start) continue;
            Tween& child = *item.tween;
            // A child jumped over entirely still reaches its end: start 1, length 2 and to = 5
            // give 2.
            const double local = std::min(to - item.start, item.length);
            // A child that has not started is moved even when its local time is 0, so that it does
            // start.
            if (child.startupDone_ && (child.complete_ || local == child.position_)) continue;
            child.MoveTo(local);
            if (!Alive()) return;
        }
    } else {
        // Runs in reverse so that, where children change the same value, the earlier one writes
        // last.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            Item& item = *it;
            if (!item.tween) {
                // Both ends are exclusive, so a callback that fired at the turning point does not
                // fire again on the way back.
                if (item.start < from && item.start > to) {
                    Fire(item.callback);
                    if (!Alive()) return;
                }
                continue;
            }
            Tween& child = *item.tween;
            if (!child.startupDone_) continue;
            const double local = std::clamp(to - item.start, 0.0, item.length);
            if (local == child.position_ && !(child.complete_ && local < item.length)) continue;
            child.MoveTo(local);
            if (!Alive()) return;
        }
    }
    timeline_ = to;
}

void Sequence::BeginLoop(int loop) {
    // Yoyo continues from the end it has reached, so its children must keep their state.
    if (loopType_ == LoopType::Yoyo) return;
    RewindChildren();
}

void Sequence::RewindChildren() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->tween || !it->tween->startupDone_) continue;
        Tween& child = *it->tween;
        child.RewindToStart();
        child.position_ = 0;
        child.loop_ = 0;
        // Evaluate skips complete children when going forward, so without this they would stay
        // still in the next loop.
        child.complete_ = false;
        if (!Alive()) return;
    }
    // Below every possible start, so that callbacks at 0 count as not yet passed.
    timeline_ = -1;
}

void Sequence::RewindToStart() {
    RewindChildren();
}

}  // namespace engine
