/*
 * Creates tweens and acts on them in bulk. New tweens pass through Register, which hands them to
 * the current Runtime's TweenManager. The bulk calls walk the copy that ActiveTweens returns, so
 * an action may end tweens during the walk. Without a current Runtime the bulk calls report
 * nothing found.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

template <typename T>
std::shared_ptr<T> Register(std::shared_ptr<T> tween) {
    if (Runtime::HasCurrent()) {
        TweenManager::Current().Add(tween);
    } else {
        Log::Error("Tween created without a running engine: it never plays");
        // Killed but still returned, so chained calls such as SetEase have an object to work on.
        tween->Kill();
    }
    return tween;
}

template <typename F>
int ForEachWithId(const TweenId& id, F&& action) {
    // An empty id matches nothing, rather than every tween that has no id.
    if (id.empty() || !Runtime::HasCurrent()) return 0;
    int count = 0;
    for (const TweenPtr& t : TweenManager::Current().ActiveTweens()) {
        // An action earlier in this walk may have ended a tween that is still in the copy, so
        // activity is tested again before acting and counting.
        if (t->IsActive() && t->id() == id) {
            action(*t);
            ++count;
        }
    }
    return count;
}

}  // namespace

TweenerPtr Tweens::Make(std::unique_ptr<detail::TweenValue> value, float duration) {
    return Register(std::make_shared<Tweener>(std::move(value), duration));
}

SequencePtr Tweens::Sequence() {
    return Register(std::make_shared<engine::Sequence>());
}

TweenerPtr Tweens::Delay(float seconds) {
    // The getter and setter touch no outside value; the tween exists for its duration.
    return To<float>([] { return 0.0f; }, [](float) {}, 1.0f, seconds)->SetEase(Ease::Linear);
}

int Tweens::Kill(const TweenId& id, bool complete) {
    return ForEachWithId(id, [complete](Tween& t) { t.Kill(complete); });
}

int Tweens::KillTarget(const void* target, bool complete) {
    if (!target || !Runtime::HasCurrent()) return 0;
    const TweenId asId(target);
    int count = 0;
    for (const TweenPtr& t : TweenManager::Current().ActiveTweens()) {
        if (!t->IsActive()) continue;
        const Object* owner = t->target();
        // With multiple inheritance the Object part can lie at another address than the whole
        // object, so both addresses are compared. The id test adds tweens that were tagged with
        // the address instead of given a target.
        if ((owner && dynamic_cast<const void*>(owner) == target) || owner == target || t->id() == asId) {
            t->Kill(complete);
            ++count;
        }
    }
    return count;
}

int Tweens::KillAll(bool complete) {
    if (!Runtime::HasCurrent()) return 0;
    int count = 0;
    for (const TweenPtr& t : TweenManager::Current().ActiveTweens()) {
        if (!t->IsActive()) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

int Tweens::Complete(const TweenId& id) {
    return ForEachWithId(id, [](Tween& t) { t.Complete(); });
}

int Tweens::Pause(const TweenId& id) {
    return ForEachWithId(id, [](Tween& t) { t.Pause(); });
}

int Tweens::Play(const TweenId& id) {
    return ForEachWithId(id, [](Tween& t) { t.Play(); });
}

int Tweens::Restart(const TweenId& id) {
    return ForEachWithId(id, [](Tween& t) { t.Restart(); });
}

bool Tweens::IsTweening(const TweenId& id) {
    bool playing = false;
    // The returned count includes paused tweens, so it is ignored and IsPlaying decides.
    ForEachWithId(id, [&playing](Tween& t) { playing = playing || t.IsPlaying(); });
    return playing;
}

std::vector<TweenPtr> Tweens::TweensById(const TweenId& id) {
    std::vector<TweenPtr> out;
    if (id.empty() || !Runtime::HasCurrent()) return out;
    for (const TweenPtr& t : TweenManager::Current().ActiveTweens())
        if (t->id() == id) out.push_back(t);
    return out;
}

int Tweens::ActiveCount() {
    if (!Runtime::HasCurrent()) return 0;
    return static_cast<int>(TweenManager::Current().ActiveTweens().size());
}

int Tweens::PlayingCount() {
    if (!Runtime::HasCurrent()) return 0;
    int count = 0;
    for (const TweenPtr& t : TweenManager::Current().ActiveTweens())
        if (t->IsPlaying()) ++count;
    return count;
}

}  // namespace engine
