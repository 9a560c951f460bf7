#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void TweenManager::Add(TweenPtr tween) {
    tweens_.push_back(std::move(tween));
}

void TweenManager::Step() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Tweens made during this step get their first step in the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Advance keeps the tween alive itself once it has work to do (the list may grow meanwhile).
        Tween* tween = tweens_[i].get();
        if (!tween->active_ || tween->parent_) continue;
        tween->Advance(tween->unscaled_ ? unscaled : scaled);
    }
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->active_ || t->parent_; });
}

std::vector<TweenPtr> TweenManager::ActiveTweens() const {
    std::vector<TweenPtr> out;
    out.reserve(tweens_.size());
    for (const TweenPtr& t : tweens_)
        if (t->active_ && !t->parent_) out.push_back(t);
    return out;
}

}  // namespace engine
