/*
 * Advances the engine one frame at a time and owns what lives in it: objects, scenes, behaviours'
 * callbacks, timed calls and destruction. Behaviours pass from WakeBehaviour through
 * EnableBehaviour to the start list, and RunStarts then moves them into the update, fixed and late
 * lists that RunList walks. User callbacks may add, remove or destroy things while a list is being
 * walked, so removals leave null entries or marks that are cleaned up at a quiet point. Destroyed
 * objects move to a graveyard, which keeps raw pointers to them readable until FreeGraveyard runs
 * at the end of Step.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Runtime* current = nullptr;
// Slack for rounding in summed times. Timed calls and destroys use it as seconds; fixed steps
// scale it by the step length.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxFixedStepsPerFrame = 10000;
// Bounds how often one repeating timed call can catch up in a frame; what is still due goes on in
// the next frame.
constexpr int kMaxRepeatsPerFrame = 1000;

// Pre-order list of an object tree.
void CollectTree(GameObject* root, std::vector<GameObject*>& out) {
    // Parents come before their children, so callers that walk the list wake, disable and destroy
    // from the top down.
    out.push_back(root);
    for (Transform* child : root->transform()->children())
        CollectTree(child->gameObject(), out);
}

// The object's behaviours as they are now (the calls made on them may add or remove components).
void BehavioursOf(GameObject* object, std::vector<Behaviour*>& out) {
    // Cleared first so that a caller can reuse one buffer for many objects.
    out.clear();
    for (auto& c : object->components())
        if (auto* b = c->AsBehaviour()) out.push_back(b);
}

std::vector<Behaviour*> BehavioursOf(GameObject* object) {
    std::vector<Behaviour*> out;
    BehavioursOf(object, out);
    return out;
}

// Pre-order list of the part of a tree whose activity in the hierarchy becomes `active`, with the
// flags set: an object inactive by itself (becoming active) or already inactive (becoming
// inactive) stops the walk below it.
void MarkTree(GameObject* root, bool active, std::vector<GameObject*>& out) {
    // An explicit stack takes the place of recursion. Children are pushed last to first, so for
    // children A, B, C the pop order is A with its whole subtree, then B, then C.
    std::vector<GameObject*> pending{root};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        // Activation asks for the object's own flag, because a child switched off by itself stays
        // off under an active parent. Deactivation asks for the hierarchy flag, because below an
        // inactive object there is nothing left to change.
        if (active ? !object->activeSelf() : !object->activeInHierarchy()) continue;
        object->SetActiveInHierarchyFlag(active);
        out.push_back(object);
        const auto& children = object->transform()->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back((*it)->gameObject());
    }
}

// Hooks, posts and scene builders have no component, so null is reported as "engine".
std::string Describe(const Component* component) {
    if (!component) return "engine";
    auto* go = component->gameObject();
    return fmt::format("{} ({})", go ? go->name() : std::string("?"), component->TypeName());
}
}  // namespace

Runtime::Runtime() {
    // The runtime built last becomes the current one; the destructor clears the pointer only if it
    // still points to itself.
    current = this;
    // The first scene gets handle 1 and the kept-objects scene handle 2. The raw pointers taken
    // here survive growth of scenes_, since the vector holds the scenes by unique_ptr.
    scenes_.push_back(std::make_unique<Scene>("Untitled", nextSceneHandle_++));
    activeScene_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle_++));
    dontDestroyScene_ = scenes_.back().get();
}

Runtime::~Runtime() {
    // Scene objects get their OnDisable / OnDestroy; objects outside scenes never woke.
    for (auto& scene : scenes_) {
        // A copy, because OnDisable or OnDestroy may create objects, and CreateObject appends to
        // roots_.
        auto roots = scene->roots_;
        for (GameObject* root : roots)
            DestroyObjectTree(root);
    }
    // Raw pointers are collected first because DestroyObjectTree reorders objects_. An object
    // destroyed along the way is still in the graveyard, so IsAlive can be asked of it. Only
    // parentless objects start a destruction; children go with their root.
    std::vector<GameObject*> rest;
    for (auto& owned : objects_)
        rest.push_back(owned.get());
    for (GameObject* object : rest)
        if (object->IsAlive() && !object->transform()->parent()) DestroyObjectTree(object);
    routines_.DestroyAll();
    FreeGraveyard();
    // A listener may make another area drop its state, which may add a listener of its own.
    while (!destroyListeners_.empty()) {
        // The listeners are moved out before they run, so one added by a listener lands in the
        // emptied member and is picked up by the next round.
        auto listeners = std::move(destroyListeners_);
        destroyListeners_.clear();
        for (auto& [id, listener] : listeners)
            Guarded(nullptr, "runtime destroy listener", listener);
    }
    if (current == this) current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current) throw std::logic_error("no engine runtime is running");
    return *current;
}

bool Runtime::HasCurrent() {
    return current != nullptr;
}

void Runtime::LogGuarded(const Component* component, const char* what, const char* message) {
    if (message) {
        Log::Exception(fmt::format("{} in {}: {}", what, Describe(component), message));
    } else {
        Log::Exception(fmt::format("{} in {}: unknown exception", what, Describe(component)));
    }
}

// ---- frame loop ----

void Runtime::Step(double unscaledDeltaSeconds) {
    // While this is set, LoadScene queues its request for the end of the frame.
    inFrame_ = true;
    time_.frameCount++;
    time_.unscaledDeltaTime = static_cast<float>(unscaledDeltaSeconds);
    // Only the scaled clock follows timeScale: a 0.02 s frame at timeScale 0.5 gives deltaTime
    // 0.01, adds 0.02 to unscaledTime and 0.01 to time.
    time_.deltaTime = static_cast<float>(unscaledDeltaSeconds * time_.timeScale);
    time_.unscaledTime += unscaledDeltaSeconds;
    time_.realtimeSinceStartup += unscaledDeltaSeconds;
    // Adds the float already rounded into deltaTime, so time stays the sum of the deltas that
    // behaviours saw.
    time_.time += static_cast<double>(time_.deltaTime);

    AdvanceAsyncLoad();
    RunHooks(FramePhase::Input);
    RunStarts();
    RunFixedSteps();
    RunList(updateList_, &ListSlots::update, &Behaviour::Update, &Behaviour::skipUpdate_, "Update");
    RunPosts();
    routines_.ResumeFramePhase();
    RunTimedCalls();
    RunHooks(FramePhase::Tweens);
    RunList(lateList_, &ListSlots::lateUpdate, &Behaviour::LateUpdate, &Behaviour::skipLateUpdate_,
            "LateUpdate");
    RunHooks(FramePhase::Render);
    routines_.ResumeEndOfFramePhase();
    RunHooks(FramePhase::EndOfFrame);
    RunDeferredDestroys();
    RunSceneLoads();
    // No RunList pass is active here, so entries can move and their slots can be renumbered. The
    // start list needs no such step because RunStarts takes it whole.
    if (listHoles_) {
        CompactList(updateList_, &ListSlots::update);
        CompactList(fixedList_, &ListSlots::fixedUpdate);
        CompactList(lateList_, &ListSlots::lateUpdate);
        listHoles_ = false;
    }
    // Comes last, since the passes and callbacks above may still hold raw pointers to objects
    // destroyed in this frame.
    FreeGraveyard();
    inFrame_ = false;
}

void Runtime::StepFrames(int frames, double unscaledDeltaSeconds) {
    for (int i = 0; i < frames; ++i)
        Step(unscaledDeltaSeconds);
}

void Runtime::RunHooks(FramePhase phase) {
    ++hooksRunning_;
    // By index: hooks added meanwhile run in this pass too.
    auto& hooks = hooks_[static_cast<size_t>(phase)];
    for (size_t i = 0; i < hooks.size(); ++i) {
        Hook& hook = *hooks[i];
        if (hook.removed) continue;
        Guarded(nullptr, "frame hook", hook.call);
    }
    // Only the outermost pass erases, when no index into any hook list is in use.
    if (--hooksRunning_ == 0 && hooksRemoved_) {
        hooksRemoved_ = false;
        for (auto& list : hooks_)
            std::erase_if(list, [](const auto& h) { return h->removed; });
    }
}

// Ids are shared by all phases, which is why RemoveHook can work from the id alone and searches
// every list.
int Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<size_t>(phase)].push_back(std::make_unique<Hook>(Hook{nextHookId_, std::move(hook)}));
    return nextHookId_++;
}

void Runtime::RemoveHook(int id) {
    for (auto& list : hooks_) {
        // During a pass the hook is only marked: erasing it could destroy the function that is
        // running and would shift the indexes RunHooks is using. RunHooks skips marked hooks and
        // erases them afterwards.
        if (hooksRunning_ == 0) {
            std::erase_if(list, [id](const auto& h) { return h->id == id; });
            continue;
        }
        for (auto& h : list) {
            if (h->id != id) continue;
            h->removed = true;
            hooksRemoved_ = true;
        }
    }
}

void Runtime::Post(std::function<void()> task) {
    std::lock_guard lock(postMutex_);
    posts_.push_back(std::move(task));
}

int Runtime::AddDestroyListener(std::function<void()> listener) {
    destroyListeners_.emplace_back(nextDestroyListenerId_, std::move(listener));
    return nextDestroyListenerId_++;
}

void Runtime::RemoveDestroyListener(int id) {
    std::erase_if(destroyListeners_, [id](const auto& entry) { return entry.first == id; });
}

void Runtime::RunPosts() {
    std::vector<std::function<void()>> posts;
    {
        // The lock covers only the swap. A task may therefore call Post itself without deadlock,
        // and its new task waits for the next frame.
        std::lock_guard lock(postMutex_);
        posts.swap(posts_);
    }
    for (auto& post : posts)
        Guarded(nullptr, "posted task", post);
}

void Runtime::RunStarts() {
    BehaviourList pending;
    pending.swap(startList_);
    // The slots are reset before the first Start runs, because the entries now sit in a local
    // list. With a stale slot, DisableBehaviour would clear an entry of the new startList_
    // instead.
    for (Behaviour* b : pending)
        if (b) b->slots_.start = -1;
    for (Behaviour* b : pending) {
        // An earlier Start may have disabled or destroyed b. If it disabled and re-enabled b, b is
        // queued again as well; started_ keeps that second entry from calling Start twice.
        if (!b || !b->IsAlive() || !b->enableCalled_ || b->started_) continue;
        b->started_ = true;
        Guarded(b, "Start", [b] { b->Start(); });
        // Joining the lists only after Start guarantees that no Update precedes it. Start may have
        // disabled or destroyed b, so both are checked again. The lists run later in this frame,
        // so b gets its first Update in the frame of its Start.
        if (b->IsAlive() && b->enableCalled_) {
            AddToList(updateList_, &ListSlots::update, b);
            AddToList(fixedList_, &ListSlots::fixedUpdate, b);
            AddToList(lateList_, &ListSlots::lateUpdate, b);
        }
    }
}

void Runtime::RunFixedSteps() {
    // A long frame adds at most maximumDeltaTime, which limits the number of catch-up steps.
    fixedAccumulator_ += std::min<double>(time_.deltaTime, time_.maximumDeltaTime);
    for (int steps = 0;; ++steps) {
        double step = time_.fixedDeltaTime;  // may be changed by the step itself
        // The remainder carries over: with a step of 0.02 and frames of 0.05, the first frame runs
        // two steps and keeps 0.01, the next has 0.06 and runs three. The slack lets a sum that
        // rounding left just short still count as a full step. A step of zero or less ends the
        // loop, which would otherwise make no progress.
        if (step <= 0 || fixedAccumulator_ + kTimeEpsilon * step < step) break;
        // At the cap the backlog is dropped, so it doesn't carry into the next frame.
        if (steps >= kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        RunList(fixedList_, &ListSlots::fixedUpdate, &Behaviour::FixedUpdate, &Behaviour::skipFixedUpdate_,
                "FixedUpdate");
        RunHooks(FramePhase::Physics);
        routines_.ResumeFixedPhase();
        time_.inFixedStep = false;
    }
}

void Runtime::RunList(BehaviourList& list, int ListSlots::*slot, void (Behaviour::*call)(),
                      bool Behaviour::*skip, const char* what) {
    // The count is fixed up front, so behaviours added during the pass wait for the next one.
    // Entries are read by index because an addition may reallocate the list.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        try {
            (b->*call)();
        } catch (const std::exception& e) {
            Log::Exception(fmt::format("{} in {}: {}", what, Describe(b), e.what()));
        } catch (...) {
            Log::Exception(fmt::format("{} in {}: unknown exception", what, Describe(b)));
        }
        // A set skip flag takes b out of this list for good, since AddToList refuses it from then
        // on. The comparison fails when the call itself took b out of this place.
        if (b->*skip && list[i] == b) RemoveFromList(list, slot, b);
    }
}

void Runtime::AddToList(BehaviourList& list, int ListSlots::*slot, Behaviour* behaviour) {
    // The slot is the behaviour's index in the list, or negative when it isn't listed, so adding
    // twice has no effect.
    if (behaviour->slots_.*slot >= 0) return;
    if (&list == &updateList_ && behaviour->skipUpdate_) return;
    if (&list == &fixedList_ && behaviour->skipFixedUpdate_) return;
    if (&list == &lateList_ && behaviour->skipLateUpdate_) return;
    behaviour->slots_.*slot = static_cast<int>(list.size());
    list.push_back(behaviour);
}

void Runtime::RemoveFromList(BehaviourList& list, int ListSlots::*slot, Behaviour* behaviour) {
    int index = behaviour->slots_.*slot;
    if (index < 0) return;
    // Leaves a hole instead of erasing, so a running pass keeps its indexes and the other
    // behaviours keep their slots. CompactList closes the holes at the end of the frame.
    list[static_cast<size_t>(index)] = nullptr;
    behaviour->slots_.*slot = -1;
    listHoles_ = true;
}

void Runtime::CompactList(BehaviourList& list, int ListSlots::*slot) {
    // Closes the holes and keeps the order: A, null, B becomes A, B, and B's slot changes from 2
    // to 1.
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[out] = list[i];
        list[out]->slots_.*slot = static_cast<int>(out);
        ++out;
    }
    list.resize(out);
}

// ---- timed calls ----

void Runtime::AddInvoke(Behaviour* owner, std::string key, std::function<void()> call, float delay,
                        float repeat) {
    // Due in scaled time: a delay of 2 at time 10 is due at 12. A negative repeat means the call
    // runs once; zero means once per frame.
    timedCalls_.push_back(
        {owner, owner->Life(), std::move(key), std::move(call), time_.time + delay, repeat});
}

void Runtime::CancelInvokes(const Behaviour* owner, const std::string* key) {
    // Entries are only marked, because this may be called from a timed call while RunTimedCalls
    // walks the list; that method erases them at its end. A null key matches all of the owner's
    // calls.
    for (auto& tc : timedCalls_)
        if (tc.owner == owner && (!key || tc.key == *key)) tc.cancelled = true;
}

bool Runtime::HasInvokes(const Behaviour* owner, const std::string* key) const {
    return std::any_of(timedCalls_.begin(), timedCalls_.end(), [&](const TimedCall& tc) {
        return !tc.cancelled && tc.owner == owner && tc.ownerLife->object && (!key || tc.key == *key);
    });
}

void Runtime::RunTimedCalls() {
    // Calls added while others run wait for the next frame, even with no delay.
    const size_t count = timedCalls_.size();
    for (size_t i = 0; i < count; ++i) {
        for (int repeats = 0; repeats < kMaxRepeatsPerFrame; ++repeats) {
            // Looked up again on each round, since the previous call may have reallocated the
            // vector.
            TimedCall& tc = timedCalls_[i];
            if (tc.cancelled || !tc.ownerLife->object || tc.due > time_.time + kTimeEpsilon) break;
            bool repeating = tc.repeat >= 0;
            if (repeating) {
                // The next time is counted from the last due time, not from now, so late frames
                // cause no drift. Due at 1.0 with repeat 0.25, a frame at 1.6 runs the call for
                // 1.0, 1.25 and 1.5 and leaves it due at 1.75.
                tc.due += tc.repeat > 0 ? tc.repeat : time_.time - tc.due + 1e-9;
            } else {
                // Marked before it runs, so HasInvokes already says no from inside the call.
                tc.cancelled = true;
            }
            // Held outside the list while it runs: the call may add timed calls and move the list.
            std::function<void()> call = std::move(tc.call);
            Behaviour* owner = tc.owner;
            Guarded(owner, "timed call", call);
            // Put back by index, as tc may dangle by now. Nothing is erased during the loop, so i
            // still names the same entry.
            timedCalls_[i].call = std::move(call);
            // With repeat zero the new due time still lies within the slack, so without this exit
            // the call would run up to the repeat limit in a single frame.
            if (!repeating || timedCalls_[i].repeat <= 0) break;
        }
    }
    std::erase_if(timedCalls_, [](const TimedCall& tc) { return tc.cancelled || !tc.ownerLife->object; });
}

// ---- objects ----

GameObject* Runtime::CreateObject(std::string name, Scene* scene) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* object = owned.get();
    // The index lets DestroyObjectTree find the owning pointer without a search.
    object->runtimeSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    object->PlaceInScene(scene);
    if (scene) scene->roots_.push_back(object);
    return object;
}

void Runtime::WakeBehaviour(Behaviour* b) {
    if (!b->IsAlive()) return;
    if (!b->awakened_) {
        // Set before the call, so Awake runs once even if it throws or leads back here by toggling
        // its object.
        b->awakened_ = true;
        Guarded(b, "Awake", [b] { b->Awake(); });
    }
    // Tested after Awake, which may have destroyed, disabled, deactivated or already enabled the
    // behaviour.
    if (b->IsAlive() && b->enabled_ && !b->enableCalled_ && b->gameObject()->activeInHierarchy())
        EnableBehaviour(b);
}

void Runtime::EnableBehaviour(Behaviour* b) {
    // Set before OnEnable so that a disable from within it is noticed: DisableBehaviour clears the
    // flag, and the check below then keeps b off the lists.
    b->enableCalled_ = true;
    Guarded(b, "OnEnable", [b] { b->OnEnable(); });
    if (!b->IsAlive() || !b->enableCalled_) return;
    if (!b->started_) {
        if (b->slots_.start < 0) {
            b->slots_.start = static_cast<int>(startList_.size());
            startList_.push_back(b);
        }
    } else {
        AddToList(updateList_, &ListSlots::update, b);
        AddToList(fixedList_, &ListSlots::fixedUpdate, b);
        AddToList(lateList_, &ListSlots::lateUpdate, b);
    }
}

void Runtime::DisableBehaviour(Behaviour* b) {
    // The flag and the list entries go before OnDisable runs, so a pass in progress skips b from
    // here on.
    b->enableCalled_ = false;
    RemoveFromList(updateList_, &ListSlots::update, b);
    RemoveFromList(fixedList_, &ListSlots::fixedUpdate, b);
    RemoveFromList(lateList_, &ListSlots::lateUpdate, b);
    if (b->slots_.start >= 0) {
        startList_[static_cast<size_t>(b->slots_.start)] = nullptr;
        b->slots_.start = -1;
    }
    Guarded(b, "OnDisable", [b] { b->OnDisable(); });
}

void Runtime::WakeTree(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* object : tree) {
        if (!object->IsAlive() || !object->CanWake()) continue;
        // Works on a snapshot, since Awake and OnEnable may add or remove components. Activity is
        // tested for each behaviour because an earlier one may have deactivated the object.
        for (Behaviour* b : BehavioursOf(object))
            if (object->activeInHierarchy()) WakeBehaviour(b);
    }
}

void Runtime::OnBecameActive(GameObject* root) {
    std::vector<GameObject*> tree;
    // The whole tree is flagged before the first callback, so Awake and OnEnable see the final
    // state of their parents and children.
    MarkTree(root, true, tree);
    std::vector<Behaviour*> behaviours;
    for (GameObject* object : tree) {
        if (!object->IsAlive() || !object->CanWake()) continue;
        BehavioursOf(object, behaviours);
        for (Behaviour* b : behaviours)
            if (object->activeInHierarchy()) WakeBehaviour(b);
    }
}

void Runtime::OnBecameInactive(GameObject* root) {
    std::vector<GameObject*> tree;
    MarkTree(root, false, tree);
    std::vector<Behaviour*> behaviours;
    for (GameObject* object : tree) {
        BehavioursOf(object, behaviours);
        for (Behaviour* b : behaviours) {
            if (b->enableCalled_) DisableBehaviour(b);
            // Stops routines of behaviours that weren't enabled too, as DisableBehaviour doesn't
            // touch routines. Coming after OnDisable, it also ends those started there. Timed
            // calls are kept.
            routines_.StopAll(b);
        }
    }
}

void Runtime::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    // Keeps the life record rather than the pointer, because the object may be gone before its
    // time comes. A second request for the same object then finds the record empty.
    pendingDestroys_.push_back({object->Life(), time_.time + delay});
}

void Runtime::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectTree(go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponent(component);
    }
}

void Runtime::RunDeferredDestroys() {
    const double now = time_.time + kTimeEpsilon;
    // Leaves early when nothing is due, so such frames don't rebuild the list.
    if (std::none_of(pendingDestroys_.begin(), pendingDestroys_.end(),
                     [now](const PendingDestroy& pd) { return pd.due <= now; }))
        return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& pd : pendingDestroys_)
        (pd.due <= now ? due : later).push_back(pd);
    // Stored before anything is destroyed, so a Destroy called from OnDestroy is added to this
    // list and waits for a later frame.
    pendingDestroys_ = std::move(later);
    for (auto& pd : due)
        if (pd.life->object) DestroyImmediate(pd.life->object);
}

void Runtime::DestroyObjectTree(GameObject* root) {
    if (!root->IsAlive() || root->destroying_) return;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // Marked for the whole tree before any callback, so a callback that destroys part of this tree
    // returns at the check above.
    for (GameObject* object : tree)
        object->destroying_ = true;
    // OnDisable for the whole tree, then OnDestroy, as the objects go away together.
    for (GameObject* object : tree) {
        object->SetActiveInHierarchyFlag(false);
        for (Behaviour* b : BehavioursOf(object)) {
            if (b->enableCalled_) DisableBehaviour(b);
        }
    }
    for (GameObject* object : tree) {
        for (Behaviour* b : BehavioursOf(object)) {
            routines_.StopAll(b);
            CancelInvokes(b, nullptr);
            // A behaviour that never had its Awake gets no OnDestroy either.
            if (b->awakened_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        }
    }
    // Detached after the callbacks, which can thus still reach the parent.
    root->transform()->DetachFromParent();
    for (GameObject* object : tree) {
        for (auto& c : object->components_) {
            c->destroying_ = true;
            c->MarkDestroyed();
        }
        object->MarkDestroyed();
        const size_t slot = object->runtimeSlot_;
        if (slot < objects_.size() && objects_[slot].get() == object) {
            // The last object fills the gap: with five objects and slot 1 destroyed, the one in
            // slot 4 moves to slot 1 and has its runtimeSlot_ updated. If the destroyed one is
            // itself last, it is just popped.
            graveyardObjects_.push_back(std::move(objects_[slot]));
            if (slot + 1 < objects_.size()) {
                objects_[slot] = std::move(objects_.back());
                objects_[slot]->runtimeSlot_ = slot;
            }
            objects_.pop_back();
        }
    }
}

void Runtime::DestroyComponent(Component* component) {
    if (component->destroying_) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Can't destroy a Transform component; destroy its game object instead");
        return;
    }
    // Set before the callbacks, so an OnDisable or OnDestroy that destroys its own component ends
    // at the first check.
    component->destroying_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        if (b->enableCalled_) DisableBehaviour(b);
        routines_.StopAll(b);
        CancelInvokes(b, nullptr);
        if (b->awakened_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    component->MarkDestroyed();
    std::unique_ptr<Component> owned;
    // Ownership passes out through owned, so the component outlives the callback that may be
    // destroying it.
    component->gameObject()->RemoveComponentEntry(component, owned);
    if (owned) graveyardComponents_.push_back(std::move(owned));
}

void Runtime::FreeGraveyard() {
    // Objects die first so that their components' destructors still find a whole object.
    while (!graveyardObjects_.empty() || !graveyardComponents_.empty()) {
        // Moved out before being freed, because a destructor may send more to the graveyard; the
        // loop goes on until both lists stay empty.
        auto objects = std::move(graveyardObjects_);
        auto components = std::move(graveyardComponents_);
        graveyardObjects_.clear();
        graveyardComponents_.clear();
        objects.clear();
        components.clear();
    }
}

void Runtime::NotifyQuit() {
    if (quitNotified_) return;
    // Set before the callbacks, so a NotifyQuit from within one does nothing.
    quitNotified_ = true;
    for (Scene* scene : LoadedScenes()) {
        for (GameObject* root : scene->roots_) {
            std::vector<GameObject*> tree;
            CollectTree(root, tree);
            for (GameObject* object : tree)
                for (Behaviour* b : BehavioursOf(object))
                    if (b->awakened_) Guarded(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
        }
    }
}

// ---- scenes ----

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

bool Runtime::IsSceneRegistered(const std::string& name) const {
    return sceneBuilders_.count(name) > 0;
}

std::vector<Scene*> Runtime::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& scene : scenes_)
        if (scene->loaded_) out.push_back(scene.get());
    return out;
}

void Runtime::LoadScene(const std::string& name) {
    if (!IsSceneRegistered(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded because it has not been registered", name);
        return;
    }
    // Within a frame the caller may be a callback of an object in the scene to be replaced, so the
    // change waits for RunSceneLoads.
    if (inFrame_) {
        sceneLoadRequests_.push_back(name);
    } else {
        ReplaceScene(name);
    }
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    if (!IsSceneRegistered(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded because it has not been registered", name);
        // Already done, so code waiting for the operation doesn't wait forever.
        op->done_ = true;
        return op;
    }
    asyncLoad_ = op;
    return op;
}

void Runtime::AdvanceAsyncLoad() {
    if (!asyncLoad_ || asyncLoad_->progress_ >= 0.9f) return;
    // Progress stops at 0.9 until the scene is activated. With three load frames it goes 0.3, 0.6,
    // 0.9.
    asyncLoad_->progress_ =
        std::min(0.9f, asyncLoad_->progress_ + 0.9f / static_cast<float>(asyncLoadFrames_));
    // Rounding may leave the sum just under 0.9, which would cost an extra frame, so it is snapped
    // to the value that RunSceneLoads tests.
    if (asyncLoad_->progress_ > 0.9f - 1e-4f) asyncLoad_->progress_ = 0.9f;
}

void Runtime::RunSceneLoads() {
    // Requests made by a builder go to the emptied member and wait for the next frame.
    auto requests = std::move(sceneLoadRequests_);
    sceneLoadRequests_.clear();
    for (auto& name : requests)
        ReplaceScene(name);
    if (asyncLoad_ && asyncLoad_->progress_ >= 0.9f && asyncLoad_->allowSceneActivation) {
        // Taken out first, so an async load begun while the scene is being replaced isn't lost.
        auto op = std::move(asyncLoad_);
        ReplaceScene(op->sceneName_);
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

// The name must be registered, which both load methods check before they pass it on.
void Runtime::ReplaceScene(const std::string& name) {
    Scene* old = activeScene_;
    auto roots = old->roots_;
    for (GameObject* root : roots)
        DestroyObjectTree(root);
    old->loaded_ = false;
    std::erase_if(scenes_, [old](auto& s) { return s.get() == old; });

    scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
    activeScene_ = scenes_.back().get();
    // What the builder makes wakes once it is all there, also what it keeps across loads.
    const std::vector<GameObject*> keptBefore = DontDestroyScene().roots_;
    SuspendWake();
    Guarded(nullptr, "scene builder", sceneBuilders_.at(name));
    // Reached even when the builder throws, as Guarded catches the exception; whatever was built
    // by then is still woken below.
    ResumeWake();
    // A snapshot, since the Awake calls below may create further roots.
    auto newRoots = activeScene_->roots_;
    for (GameObject* root : DontDestroyScene().roots_)
        if (std::find(keptBefore.begin(), keptBefore.end(), root) == keptBefore.end())
            newRoots.push_back(root);
    // A root may already have been destroyed by the Awake of an earlier one.
    for (GameObject* root : newRoots)
        if (root->IsAlive()) WakeTree(root);
}

}  // namespace engine
