#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// Writes every lifecycle callback as "<object>.<callback>".
class Logger : public Behaviour {
  public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* what) { journal.push_back(gameObject()->name() + "." + what); }
};

// Spawns a copy of its template during its first Update and reports when the copy has woken.
class Spawner : public Behaviour {
  public:
    Ref<GameObject> prefab;
    Ref<GameObject> spawned;
    void Update() override {
        if (spawned) return;
        spawned = Instantiate(prefab.Get());
        journal.push_back("Instantiate returned");
    }
};

class Lifecycle : public test::EngineTest {
  protected:
    void SetUp() override { journal.clear(); }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(Lifecycle, OrderThroughCreateInstantiateActivateDestroyAndSceneChange) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Logger>();
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Logger>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

    // Start comes at the beginning of the next frame; a 0.02 s frame runs one fixed step.
    Frame(0.02);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Start", "C.Start", "P.FixedUpdate", "C.FixedUpdate",
                                                "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}));

    // A copy made during a frame is awake before Instantiate returns and starts in the next frame.
    GameObject* prefab = GameObject::CreateDetached("T");
    prefab->AddComponent<Logger>();
    GameObject* spawnerObject = GameObject::Create("S");
    spawnerObject->AddComponent<Spawner>()->prefab = prefab;
    Take();
    Frame(0.01);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Update", "C.Update", "T(Clone).Awake", "T(Clone).OnEnable",
                                                "Instantiate returned", "P.LateUpdate", "C.LateUpdate"}));
    Frame(0.01);
    auto next = Take();
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front(), "T(Clone).Start");

    // Hierarchy changes reach the children.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}));
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(Take().empty());

    // Destroy waits for the end of the frame; then every Ref reads null.
    Ref<GameObject> parentRef = parent;
    Ref<Logger> childLogger = child->GetComponent<Logger>();
    child->transform()->SetParent(parent->transform());
    Destroy(parent);
    EXPECT_TRUE(parentRef);
    Frame(0.01);
    auto destroyed = Take();
    std::vector<std::string> tail(destroyed.end() - 4, destroyed.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(childLogger == nullptr);

    // A scene change destroys the scene's objects but keeps those marked to survive.
    GameObject* kept = GameObject::Create("K");
    kept->AddComponent<Logger>();
    DontDestroyOnLoad(kept);
    runtime->RegisterScene("Next", [] { GameObject::Create("N")->AddComponent<Logger>(); });
    Take();
    SceneManager::LoadScene("Next");
    auto change = Take();
    EXPECT_NE(std::find(change.begin(), change.end(), "T(Clone).OnDestroy"), change.end());
    EXPECT_EQ(std::find(change.begin(), change.end(), "K.OnDestroy"), change.end());
    EXPECT_EQ(std::vector<std::string>(change.end() - 2, change.end()),
              (std::vector<std::string>{"N.Awake", "N.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    EXPECT_NE(GameObject::Find("K"), nullptr);

    // An object the builder keeps across loads wakes with the scene's own, the kept ones stay as
    // they are.
    runtime->RegisterScene("Third", [] {
        GameObject* keep = GameObject::Create("B");
        keep->AddComponent<Logger>();
        DontDestroyOnLoad(keep);
    });
    SceneManager::LoadScene("Third");
    auto third = Take();
    EXPECT_EQ(std::vector<std::string>(third.end() - 2, third.end()),
              (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
    EXPECT_EQ(std::count(third.begin(), third.end(), "K.Awake"), 0);
}

TEST_F(Lifecycle, AddingToAnInactiveObjectWakesOnFirstActivationAndDisablingSkipsCallbacks) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* logger = go->AddComponent<Logger>();
    EXPECT_TRUE(Take().empty());
    logger->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake"}));
    Frame();
    EXPECT_TRUE(Take().empty());  // disabled: no Start, no Update
    logger->SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable"}));
    Frame(0.001);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
}

// Switching a tree on or off calls its objects parent first, children in their order, and stops
// below an object that is off by itself.
TEST_F(Lifecycle, ATreeSwitchedOnOrOffIsCalledInItsOrder) {
    GameObject* root = GameObject::Create("R");
    const auto add = [](const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        go->AddComponent<Logger>();
        return go;
    };
    GameObject* a = add("A", root);
    add("A1", a);
    add("A2", a);
    GameObject* off = add("B", root);
    GameObject* below = add("B1", off);
    add("C", root);
    off->SetActive(false);
    root->SetActive(false);
    Take();
    root->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable", "A1.OnEnable", "A2.OnEnable", "C.OnEnable"}));
    EXPECT_FALSE(below->activeInHierarchy());
    root->SetActive(false);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"A.OnDisable", "A1.OnDisable", "A2.OnDisable", "C.OnDisable"}));
}

TEST_F(Lifecycle, DestroyImmediateCallsBackAtOnceAndDestroyingAComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("D");
    auto* logger = go->AddComponent<Logger>();
    Take();
    Ref<Logger> ref = logger;
    DestroyImmediate(logger);
    EXPECT_EQ(Take(), (std::vector<std::string>{"D.OnDisable", "D.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Logger>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
    EXPECT_THROW(ref->enabled(), NullReferenceError);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("X");
    Ref<GameObject> ref = go;
    Destroy(go, 0.5f);
    Frames(29, 1.0 / 60);
    EXPECT_TRUE(ref);
    Frames(2, 1.0 / 60);
    EXPECT_FALSE(ref);
}

class Thrower : public Behaviour {
  public:
    void Update() override { throw std::runtime_error("boom"); }
};
class Counter : public Behaviour {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(Lifecycle, AnExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto* counter = GameObject::Create("good")->AddComponent<Counter>();
    Log::ClearCounts();
    Frames(3);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 3);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeAndAStepLengthChangedInsideAStep) {
    class Stepper : public Behaviour {
      public:
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            if (steps == 2) Time::SetFixedDeltaTime(0.05f);
        }
    };
    auto* stepper = GameObject::Create("f")->AddComponent<Stepper>();
    Frame(0.0);  // Start
    Frame(0.1);  // two steps of 0.02, then 0.06 left: one step of 0.05
    EXPECT_EQ(stepper->steps, 3);
    Time::SetTimeScale(0.5f);
    Frame(0.2);  // 0.1 scaled + 0.01 left over: two steps of 0.05
    EXPECT_EQ(stepper->steps, 5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
}

TEST_F(Lifecycle, FrameHooksAddedOrRemovedByARunningHook) {
    std::vector<std::string> calls;
    int later = 0;
    int self = 0;
    // Removes itself and a later hook of its phase, then still reads what it holds.
    self = runtime->AddHook(FramePhase::Tweens,
                            [&, name = std::string("first hook, long enough to own memory")] {
                                runtime->RemoveHook(self);
                                runtime->RemoveHook(later);
                                calls.push_back(name);
                                runtime->AddHook(FramePhase::Tweens, [&] { calls.push_back("added"); });
                            });
    later = runtime->AddHook(FramePhase::Tweens, [&] { calls.push_back("removed"); });
    runtime->AddHook(FramePhase::Tweens, [&] { calls.push_back("kept"); });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first hook, long enough to own memory", "kept", "added"}));
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "added"}));

    // Across phases: an input hook removes a render hook of the same frame and adds one; each
    // phase runs its own hooks only, in the order added.
    calls.clear();
    const int render = runtime->AddHook(FramePhase::Render, [&] { calls.push_back("render"); });
    int input = 0;
    input = runtime->AddHook(FramePhase::Input, [&] {
        calls.push_back("input");
        runtime->RemoveHook(render);
        runtime->RemoveHook(input);
        runtime->AddHook(FramePhase::Render, [&] { calls.push_back("new render"); });
    });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"input", "kept", "added", "new render"}));
}

}  // namespace
