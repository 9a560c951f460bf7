/*
 * Checks the animator by building small controllers in code and stepping frames of fixed length,
 * so that the state and its time can be worked out by hand. Conditions and exit times move an
 * animator between states, state behaviours run on enter and update, and clip events call methods
 * by name on components of the same object. Those methods have to be registered by component type
 * and name first, which is done once for the suite. The tests then read back the current state,
 * the parameters and the calls recorded by the helper classes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Sets the bool "Start" when its state is entered.
class SetStartOnEnter : public StateMachineBehaviour {
  public:
    void OnStateEnter(Animator* animator, const AnimatorStateInfo& info, int) override {
        animator->SetBool("Start", true);
        // The recorded names show both which state was entered and how many times.
        entered.push_back(info.name);
    }
    std::vector<std::string> entered;
};

// The event passes a plain int, 1000, to a method taking this enum, so the value must survive the
// conversion.
enum class Signal { None = 0, Glass = 1000 };

// Receives the clip events, with one method per kind of argument. Each call becomes one line in a
// single list, so a test can check the order and the converted arguments together.
class Relay : public Behaviour {
  public:
    void OnHit() { calls.push_back("hit"); }
    void SetEnable(int index) { calls.push_back("enable " + std::to_string(index)); }
    // std::to_string prints a float with six decimals, so 1.5 is recorded as "scale 1.500000".
    void Scale(float value) { calls.push_back("scale " + std::to_string(value)); }
    void Say(const std::string& text) { calls.push_back("say " + text); }
    void Target(GameObject* object) {
        calls.push_back(std::string("target ") + (object ? object->name() : "null"));
    }
    void Raise(Signal signal) { calls.push_back("raise " + std::to_string(static_cast<int>(signal))); }
    void PlaySound(std::shared_ptr<AudioClip> clip) {
        calls.push_back("play " + (clip ? clip->name() : "none"));
    }
    std::vector<std::string> calls;
};

// Inherits the list of calls, so "HIT" or "hit" in it tells which of the two methods an event
// reached.
class LoudRelay : public Relay {
  public:
    void OnHitLoud() { calls.push_back("HIT"); }
};

class Animators : public test::EngineTest {
  protected:
    // gtest runs this once, before the suite's first test. Registration needs only types and
    // method pointers, so no object has to exist yet.
    static void SetUpTestSuite() {
        AnimationEvents::Register<Relay>("OnHit", &Relay::OnHit);
        AnimationEvents::Register<Relay>("SetEnable", &Relay::SetEnable);
        AnimationEvents::Register<Relay>("Scale", &Relay::Scale);
        AnimationEvents::Register<Relay>("Say", &Relay::Say);
        AnimationEvents::Register<Relay>("Target", &Relay::Target);
        AnimationEvents::Register<Relay>("Raise", &Relay::Raise);
        AnimationEvents::Register<Relay>("PlaySound", &Relay::PlaySound);
        // The same event name as for the base type but another method: on a LoudRelay the event
        // has to end here and not in Relay::OnHit.
        AnimationEvents::Register<LoudRelay>("OnHit", &LoudRelay::OnHitLoud);
    }

    // The fixture keeps its own pointer to the controller when a test passes it as a copy, so a
    // test can still add transitions to it while the animator runs.
    Animator* Make(std::shared_ptr<AnimatorController> c) {
        Animator* a = object->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(std::move(c));
        return a;
    }

    GameObject* object = GameObject::Create("prop");
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("prop");
};

TEST_F(Animators, TriggerMovesToAStateWhoseEnterBehaviourSetsABool) {
    controller->AddParameter("once", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Start", AnimatorControllerParameterType::Bool);
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Go", 0.5f).AddBehaviour<SetStartOnEnter>();
    controller->AddTransition("Idle", "Go").If("once");
    Animator* animator = Make(controller);

    // Three tenths of a second without the trigger: the looping state must stay, and the enter
    // behaviour of the other state must not have run.
    Frames(3, 0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FALSE(animator->GetBool("Start"));

    animator->SetTrigger("once");
    EXPECT_TRUE(animator->GetTrigger("once"));
    // One step is enough for the whole chain: the trigger is read, the transition taken, the new
    // state entered and its behaviour run.
    Frame(0.1);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    // A state answers to its short name and to the name prefixed with its layer.
    EXPECT_TRUE(info.IsName("Go"));
    EXPECT_TRUE(info.IsName("Base Layer.Go"));
    EXPECT_TRUE(animator->GetBool("Start"));
    EXPECT_FALSE(animator->GetTrigger("once"));  // used up by the transition
    ASSERT_NE(animator->GetBehaviour<SetStartOnEnter>(), nullptr);
    EXPECT_EQ(animator->GetBehaviour<SetStartOnEnter>()->entered, std::vector<std::string>{"Go"});
}

TEST_F(Animators, ClipEventsCallTheNamedMethodWithTheirArgument) {
    auto* relay = object->AddComponent<Relay>();
    GameObject* other = GameObject::Create("other");
    auto& show = controller->AddState("Show", 1.0f);
    show.AddEvent(0.0f, "OnHit")
        .AddEvent(0.25f, "SetEnable", 2)
        .AddEvent(0.5f, "Scale", 1.5f)
        .AddEvent(0.5f, "Say", std::string("hello"))
        .AddEvent(0.75f, "Target", other)
        .AddEvent(1.0f, "Raise", 1000)
        .AddEvent(1.0f, "PlaySound", std::shared_ptr<Object>(AudioClip::Create("win", 1.0f)));
    Make(controller);

    // The step covers 0 to 0.1, and an event at the very start of the clip belongs to it.
    Frame(0.1);
    EXPECT_EQ(relay->calls, std::vector<std::string>{"hit"});
    // The time is now 0.5, which passes the event at 0.25 and just reaches the two at 0.5; those
    // two run in the order they were added.
    Frames(4, 0.1);
    EXPECT_EQ(relay->calls, (std::vector<std::string>{"hit", "enable 2", "scale 1.500000", "say hello"}));
    // Ten steps in all bring the clip to its end at 1.0, where the last two events sit.
    Frames(5, 0.1);
    ASSERT_EQ(relay->calls.size(), 7u);
    EXPECT_EQ(relay->calls[4], "target other");
    EXPECT_EQ(relay->calls[5], "raise 1000");
    EXPECT_EQ(relay->calls[6], "play win");  // the event keeps its clip alive
    Frames(5, 0.1);                          // a state that does not loop plays its events once
    EXPECT_EQ(relay->calls.size(), 7u);
}

TEST_F(Animators, EventsReachTheMostDerivedMethodAndMissingReceiversAreLogged) {
    auto* loud = object->AddComponent<LoudRelay>();
    // Both events sit at the end of a half-second loop, so they fire at 0.5 and at 1.0. No method
    // is registered as "Nobody", so each pass should log one warning, two in all.
    controller->AddState("Loop", 0.5f, true).AddEvent(0.5f, "OnHit").AddEvent(0.5f, "Nobody");
    Make(controller);
    // Capturing starts after the setup, so the count below covers only what the frames log.
    test::LogCapture log;
    Frames(10, 0.1);  // one second: two loops
    EXPECT_EQ(loud->calls, (std::vector<std::string>{"HIT", "HIT"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("Nobody"));
}

TEST_F(Animators, ExitTimesConditionsAndPlay) {
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Hit", 0.3f);
    controller->AddState("Count", 1.0f, true);
    // "power" and "effect" are not declared with AddParameter; conditions and setters work with
    // them all the same.
    controller->AddTransition("Idle", "Hit").Greater("power", 0.5f);
    // Exit times are fractions of the state's length: 1.0 here is the end of the clip, 0.3 seconds
    // in.
    controller->AddTransition("Hit", "Idle").ExitTime(1.0f);
    controller->AddTransition("Idle", "Count").Equals("effect", 2).ExitTime(0.5f);
    Animator* animator = Make(controller);

    animator->SetFloat("power", 0.7f);
    Frame(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hit"));
    // Without this the condition would still hold on the return to Idle and send the animator
    // straight back to Hit.
    animator->SetFloat("power", 0);
    Frames(2, 0.1);
    // Two steps of 0.1 in a state of 0.3 seconds give 2/3, so the step that entered the state
    // added no time to it.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2.0f / 3.0f, 1e-4f);
    // The third step reaches 0.3 seconds, the exit time of the way back.
    Frame(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));

    // A looping state's exit time is passed once per loop: the transition waits for the next pass.
    Frames(7, 0.1);
    // Idle is 0.7 seconds in, past this loop's exit time at 0.5, when the condition becomes true.
    animator->SetInteger("effect", 2);
    // This reaches 1.4 seconds; the next pass of the exit time is at 1.5, which the single frame
    // after it reaches.
    Frames(7, 0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    Frame(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Count"));

    // Starting halfway means 0.15 seconds into the 0.3-second clip; the step of 0.03 makes it
    // 0.18, and 0.18 / 0.3 = 0.6.
    animator->Play("Hit", 0, 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Count"));  // applied at the next step
    Frame(0.03);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hit"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-4f);
}

// A state none of whose routes can be taken waits without trying them at every step, and still
// leaves at the first step after a parameter or the controller's routes change.
TEST_F(Animators, AWaitingStateLeavesAtTheFirstStepAfterAChange) {
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Go", 1.0f, true);
    controller->AddTransition("Idle", "Go").If("go");
    // Both conditions of a transition must hold, so clearing "go" alone does not open this route.
    controller->AddTransition("Go", "Idle").IfNot("go").Greater("power", 0.5f);
    Animator* animator = Make(controller);
    const auto in = [&](const char* state) { return animator->GetCurrentAnimatorStateInfo().IsName(state); };

    // Idle has settled into waiting by now, with its only route closed.
    Frames(5, 0.1);
    animator->SetBool("go", true);
    Frame(0.1);
    EXPECT_TRUE(in("Go"));
    animator->SetBool("go", false);
    Frames(5, 0.1);
    EXPECT_TRUE(in("Go"));  // "power" is still 0
    animator->SetFloat("power", 1);
    Frame(0.1);
    EXPECT_TRUE(in("Idle"));

    Frames(3, 0.1);
    // The route is added to the controller of a running animator. "power" is already 1, so its
    // condition holds at once and no parameter change helps to wake the state.
    controller->AddTransition("Idle", "Go").Less("power", 2);
    Frame(0.1);
    EXPECT_TRUE(in("Go"));
}

TEST_F(Animators, SpeedDisablingAndResets) {
    controller->AddParameter("on", AnimatorControllerParameterType::Bool);
    controller->AddState("Idle", 1.0f, true);
    Animator* animator = Make(controller);
    animator->speed = 2;
    // 0.1 seconds at double speed is 0.2 of a one-second state.
    Frame(0.1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-5f);
    animator->SetEnabled(false);
    Frame(0.1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "");  // reset when disabled

    animator->SetEnabled(true);
    animator->SetBool("on", true);
    animator->SetInteger("RegBall", 2);  // not declared: added on the fly
    EXPECT_EQ(animator->GetInteger("RegBall"), 2);
    // Switching the object off disables the animator too. The declared bool falls back to false,
    // while the parameter added on the fly disappears altogether.
    object->SetActive(false);
    EXPECT_FALSE(animator->GetBool("on"));
    EXPECT_FALSE(animator->HasParameter("RegBall"));

    object->SetActive(true);
    // With this set, the same switching off must leave the parameters alone.
    animator->keepAnimatorStateOnDisable = true;
    animator->SetBool("on", true);
    object->SetActive(false);
    EXPECT_TRUE(animator->GetBool("on"));
}

TEST_F(Animators, WrongTypesAndUnknownStatesAreLoggedAndIgnored) {
    controller->AddParameter("once", AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle");
    Animator* animator = Make(controller);
    test::LogCapture log;
    // A bool setter on a trigger is a type mismatch: it logs one warning and must not set the
    // trigger. The unknown state below logs the other.
    animator->SetBool("once", true);
    animator->Play("Missing");
    EXPECT_FALSE(animator->GetTrigger("once"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    // The refused Play must not leave a pending request that disturbs the start in Idle.
    Frame(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(Animators, AnAnimatorWithoutControllerStillKeepsParameters) {
    Animator* animator = object->AddComponent<Animator>();
    // No transition exists to use the trigger up, so it stays set through the frames.
    animator->SetTrigger("get");
    animator->SetBool("3D", true);
    Frames(3, 0.1);
    EXPECT_TRUE(animator->GetTrigger("get"));
    EXPECT_TRUE(animator->GetBool("3D"));
}

TEST_F(Animators, ACopyStartsOverWithItsOwnBehaviours) {
    controller->AddParameter("Start", AnimatorControllerParameterType::Bool);
    controller->AddState("Go", 1.0f).AddBehaviour<SetStartOnEnter>();
    Animator* animator = Make(controller);
    Frame(0.1);
    // The original is already in Go with "Start" true. The copy must take over neither and gets
    // its bool only from entering Go in its own first step.
    GameObject* copy = Instantiate(object);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->GetBool("Start"));
    Frame(0.1);
    EXPECT_TRUE(copied->GetBool("Start"));
    // Separate behaviour objects keep what each animator records, such as the entered states,
    // apart.
    EXPECT_NE(copied->GetBehaviour<SetStartOnEnter>(), animator->GetBehaviour<SetStartOnEnter>());
}

// Writes its object's name to a shared log at every update of its state; when told to act, the
// "first" object's also switches the "second" one off and on and makes a new animated object.
class LogUpdates : public StateMachineBehaviour {
  public:
    // The log and the flag belong to the test and are shared through pointers, since each animator
    // has its own behaviour object but all must write to one list.
    LogUpdates(std::vector<std::string>* log, bool* act) : log_(log), act_(act) {}
    void OnStateUpdate(Animator* animator, const AnimatorStateInfo&, int) override {
        GameObject* self = animator->gameObject();
        log_->push_back(self->name());
        if (self->name() != "first" || !*act_) return;
        *act_ = false;
        // The flag is already lowered here, so the switching happens in one update only.
        auto* second = GameObject::Find("second")->GetComponent<Animator>();
        // Off and on again within one step: "second" still updates in its old place in this frame
        // but is behind "third" from the next one.
        second->SetEnabled(false);
        second->SetEnabled(true);
        auto* made = GameObject::Create("made")->AddComponent<Animator>();
        // With the same controller the new animator logs its name too, which shows the frame it
        // first steps in.
        made->SetRuntimeAnimatorController(animator->runtimeAnimatorController());
    }

  private:
    std::vector<std::string>* log_;
    bool* act_;
};

// Animators enabled, disabled or made while the animators step take their place as they would
// have outside the step; one made during it steps from the next frame.
TEST_F(Animators, AnimatorsSwitchedOrMadeDuringTheStepKeepTheirOrder) {
    std::vector<std::string> log;
    bool act = false;
    controller->AddState("Idle", 1.0f, true).AddBehaviour<LogUpdates>(&log, &act);
    for (const char* name : {"first", "second", "third"})
        GameObject::Create(name)->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
    // Lets all three enter their state and update regularly; the log is then cleared so it holds
    // one frame at a time.
    Frames(2);
    log.clear();
    act = true;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
    log.clear();
    Frame();
    // "second" was enabled again after "third", and "made" came after that, so the order follows
    // the time of enabling.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "second", "made"}));
}

}  // namespace
