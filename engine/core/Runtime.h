#pragma once
// The running engine: objects, scenes, the frame loop and its time.
//
// Frame order (Step):
//   scene load progress -> Input hooks -> pending Start calls -> fixed steps (each: FixedUpdate,
//   Physics hooks, WaitForFixedUpdate routines) -> Update -> main-thread posts -> routines (next
//   frame, timed waits, WaitUntil) -> timed calls -> Tween hooks -> LateUpdate -> Render hooks ->
//   end-of-frame routines -> deferred destroys -> scene loads -> memory of destroyed objects freed.
//
// Exactly one Runtime is current at a time (the program's, or a test's fresh one). Nothing here
// reads the wall clock: the caller passes each frame's duration.
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;

enum class FramePhase { Input, Physics, Tweens, Render, EndOfFrame };

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // Runs one frame of the given unscaled duration in seconds.
    void Step(double unscaledDeltaSeconds);
    void StepFrames(int frames, double unscaledDeltaSeconds);
    bool InFrame() const { return inFrame_; }

    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // Engine areas (physics, tweens, renderers, input) join the frame here.
    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);
    // Thread-safe: runs `task` on the main thread in the next routine phase.
    void Post(std::function<void()> task);
    // Runs once at the end of the destructor, after every object and routine is gone, so that
    // engine areas can drop the state they keep for this runtime.
    int AddDestroyListener(std::function<void()> listener);
    void RemoveDestroyListener(int id);

    // Quitting: tells every behaviour OnApplicationQuit once, then the loop stops.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void NotifyQuit();

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool IsSceneRegistered(const std::string& name) const;
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Scene& ActiveScene() { return *activeScene_; }
    Scene& DontDestroyScene() { return *dontDestroyScene_; }
    std::vector<Scene*> LoadedScenes();
    void SetAsyncLoadFrames(int frames) { asyncLoadFrames_ = frames < 1 ? 1 : frames; }

    // Objects (used by GameObject and the free functions of GameObject.h).
    GameObject* CreateObject(std::string name, Scene* scene);
    void DestroyImmediate(Object* object);
    void Destroy(Object* object, float delay);
    bool WakeSuspended() const { return wakeSuspended_ > 0; }
    // While a template builder runs, GameObject::Create makes objects outside every scene.
    bool BuildingTemplate() const { return buildingTemplate_ > 0; }
    void BeginTemplateBuild() { ++buildingTemplate_; }
    void EndTemplateBuild() { --buildingTemplate_; }
    void SuspendWake() { ++wakeSuspended_; }
    void ResumeWake() { --wakeSuspended_; }
    size_t ObjectCount() const { return objects_.size(); }

    // Lifecycle entry points for GameObject and Behaviour.
    void WakeTree(GameObject* root);
    void OnBecameActive(GameObject* object);
    void OnBecameInactive(GameObject* object);
    void EnableBehaviour(Behaviour* behaviour);
    void DisableBehaviour(Behaviour* behaviour);
    void WakeBehaviour(Behaviour* behaviour);

    // Timed calls of Behaviour.
    void AddInvoke(Behaviour* owner, std::string key, std::function<void()> call, float delay, float repeat);
    void CancelInvokes(const Behaviour* owner, const std::string* key);
    bool HasInvokes(const Behaviour* owner, const std::string* key) const;

    // Runs `call` and logs an exception it throws with the component's name; returns false then.
    // A template, so that the engine's calls in every frame wrap no std::function.
    template <typename Call>
    static bool Guarded(const Component* component, const char* what, Call&& call) {
        try {
            call();
            return true;
        } catch (const std::exception& e) {
            LogGuarded(component, what, e.what());
        } catch (...) {
            LogGuarded(component, what, nullptr);
        }
        return false;
    }

  private:
    // The log line of an exception Guarded caught (`message` null: not a std::exception).
    static void LogGuarded(const Component* component, const char* what, const char* message);

    struct Hook {
        int id;
        std::function<void()> call;
        bool removed = false;
    };
    struct TimedCall {
        Behaviour* owner;
        std::shared_ptr<ObjectLife> ownerLife;
        std::string key;
        std::function<void()> call;
        double due;
        float repeat;
        bool cancelled = false;
    };
    struct PendingDestroy {
        std::shared_ptr<ObjectLife> life;
        double due;
    };
    using BehaviourList = std::vector<Behaviour*>;

    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunFixedSteps();
    void RunList(BehaviourList& list, int ListSlots::*slot, void (Behaviour::*call)(), bool Behaviour::*skip,
                 const char* what);
    void RunTimedCalls();
    void RunPosts();
    void RunDeferredDestroys();
    void RunSceneLoads();
    void AdvanceAsyncLoad();
    void ReplaceScene(const std::string& name);
    void AddToList(BehaviourList& list, int ListSlots::*slot, Behaviour* behaviour);
    void RemoveFromList(BehaviourList& list, int ListSlots::*slot, Behaviour* behaviour);
    void CompactList(BehaviourList& list, int ListSlots::*slot);
    void DestroyObjectTree(GameObject* object);
    void DestroyComponent(Component* component);
    void FreeGraveyard();

    TimeState time_;
    RoutineScheduler routines_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    int wakeSuspended_ = 0;
    int buildingTemplate_ = 0;
    double fixedAccumulator_ = 0;

    // One list per phase, in the order added (a pass reads only its own phase's hooks). Held by
    // pointer and erased only when no hook runs: a running hook may add or remove hooks.
    static constexpr size_t kFramePhases = static_cast<size_t>(FramePhase::EndOfFrame) + 1;
    std::array<std::vector<std::unique_ptr<Hook>>, kFramePhases> hooks_;
    int hooksRunning_ = 0;
    bool hooksRemoved_ = false;
    int nextHookId_ = 1;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posts_;
    std::vector<std::pair<int, std::function<void()>>> destroyListeners_;
    int nextDestroyListenerId_ = 1;

    // The live objects, each knowing its place (a destroyed one's place is taken by the last).
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;

    BehaviourList startList_, updateList_, fixedList_, lateList_;
    bool listHoles_ = false;
    std::vector<TimedCall> timedCalls_;
    std::vector<PendingDestroy> pendingDestroys_;

    std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // the active scene and the kept-objects scene
    Scene* activeScene_ = nullptr;
    Scene* dontDestroyScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<std::string> sceneLoadRequests_;
    std::shared_ptr<AsyncOperation> asyncLoad_;
    int asyncLoadFrames_ = 3;
};

}  // namespace engine
