/*
 * Exercises the shared services beneath the game: the event bus, singletons, the global tick, the
 * per-frame host, the timer service and the debug tools. The bus tests let handlers append to one
 * journal, so a single comparison shows who ran, with what argument and in what order. Timed tests
 * step the game with Frame and Frames and check just before and just after a threshold. Since the
 * services are shared instances, the tests put back the hooks, switches and log listener they
 * change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ComponentController.h"
#include "core/ComponentSingletonBase.h"
#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/GlobalTimerCtrl.h"
#include "core/TimerSys.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/GameFixture.h"

namespace {

// A listener that is a component, so a test can destroy its object and see how the bus treats a
// dead owner. The journal must be set before the first event. The argument must hold an int:
// any_cast throws on an empty or different one.
struct Hearer : engine::Behaviour {
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void OnEvent(const std::any& arg) {
        journal->push_back(label + ":" + std::to_string(std::any_cast<int>(arg)));
    }
};

class CoreServices : public test::GameTest {
  protected:
    // The label names the object and prefixes its journal entries, so "a" hearing 1 writes "a:1".
    // The object keeps a pointer to the fixture's journal, not a copy.
    Hearer* MakeHearer(const std::string& label) {
        auto* h = engine::GameObject::Create(label)->AddComponent<Hearer>();
        h->journal = &journal;
        h->label = label;
        return h;
    }
    std::vector<std::string> journal;
};

TEST_F(CoreServices, EveryGameEventNameRoundTripsAndNumbersAndNamesReachTheSameHandlers) {
    int count = 0;
    const GameEvent* all = AllGameEvents(&count);
    // The exact count is pinned, so adding or dropping an event means updating this number too.
    ASSERT_EQ(count, 248);
    for (int i = 0; i < count; ++i) {
        auto name = GameEventName(all[i]);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(GameEventFromName(name), all[i]);
        EXPECT_EQ(GameEventFromNumber(static_cast<int32_t>(all[i])), all[i]);
    }
    // The numbering has gaps: 241 lies within the range but belongs to no event, and gives nullopt
    // rather than an invalid enum value.
    EXPECT_EQ(GameEventFromNumber(241), std::nullopt);
    EXPECT_EQ(GameEventName(GameEvent::PlayerInfoInitFinish), "PlayerInfoInitFinish");
    EXPECT_EQ(static_cast<int>(GameEvent::GetOrdersSuccess), 1006);

    auto* a = MakeHearer("a");
    auto* b = MakeHearer("b");
    EventMgr::Add(GameEvent::PlayerInfoInitFinish, a, &Hearer::OnEvent);
    EventMgr::Add(GameEvent::PlayerInfoInitFinish, b, &Hearer::OnEvent);
    // 172 is the number of PlayerInfoInitFinish, so this raise and the next by name must reach the
    // same two handlers. Each raise runs them in the order they were added, and ends before the
    // next begins.
    EventMgr::Tigger(*GameEventFromNumber(172), 1);
    EventMgr::Tigger(*GameEventFromName("PlayerInfoInitFinish"), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2"}));
}

TEST_F(CoreServices, BusRemovalByOwnerAndMemberDeadOwnersAndThrowingHandlers) {
    auto* a = MakeHearer("a");
    auto* b = MakeHearer("b");
    // Equal registrations are not merged. Two adds and one removal leave one handler, so the raise
    // writes "a:1" once.
    EventMgr::Add(GameEvent::Power, a, &Hearer::OnEvent);
    EventMgr::Add(GameEvent::Power, a, &Hearer::OnEvent);
    EventMgr::Remove(GameEvent::Power, a, &Hearer::OnEvent);  // a fresh, equal handler
    EventMgr::Tigger(GameEvent::Power, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1"}));
    EventMgr::Remove(GameEvent::Power, a, &Hearer::OnEvent);
    // Removing the last handler keeps the event's entry with an empty list, so HasEntry and
    // HandlerCount answer different questions.
    EXPECT_TRUE(EventMgr::HasEntry(GameEvent::Power));
    EXPECT_EQ(EventMgr::HandlerCount(GameEvent::Power), 0u);

    EventMgr::Add(GameEvent::Power, b, &Hearer::OnEvent);
    // The object is destroyed at once with its registration still in the list, so the raise below
    // has to notice the dead owner itself.
    engine::DestroyImmediate(b->gameObject());
    journal.clear();
    EventMgr::Tigger(GameEvent::Power, 2);  // b is gone: skipped, never called on freed memory
    EXPECT_TRUE(journal.empty());

    // A null owner in the key means there is no lifetime to watch, not a dead owner, so this
    // handler does run. Its exception leaves Tigger and ends the raise, which is why the hearer
    // added after it writes nothing.
    EventMgr::Add(GameEvent::Start, {nullptr, "throw"},
                  [](const std::any&) { throw std::runtime_error("x"); });
    EventMgr::Add(GameEvent::Start, a, &Hearer::OnEvent);
    EXPECT_THROW(EventMgr::Tigger(GameEvent::Start, 3), std::runtime_error);
    EXPECT_TRUE(journal.empty());
}

TEST_F(CoreServices, BusNullHandlersLastEqualRemovalAndChangesDuringARaise) {
    // No handler: the entry is made, nothing runs.
    auto* a = MakeHearer("a");
    EventMgr::Add(GameEvent::Telescope, static_cast<Hearer*>(nullptr), &Hearer::OnEvent);
    // Here the owner is alive but the member pointer is null. Either half missing is enough for
    // the bus to store no handler.
    EventMgr::Add(GameEvent::Telescope, a, static_cast<void (Hearer::*)(const std::any&)>(nullptr));
    EXPECT_TRUE(EventMgr::HasEntry(GameEvent::Telescope));
    EXPECT_EQ(EventMgr::HandlerCount(GameEvent::Telescope), 0u);
    EventMgr::Remove(GameEvent::Telescope, static_cast<Hearer*>(nullptr), &Hearer::OnEvent);
    EventMgr::Tigger(GameEvent::Telescope, 1);
    EXPECT_TRUE(journal.empty());

    // Two equal entries with different bodies: Remove takes the later one.
    const engine::HandlerKey same{this, "same"};
    // Lambdas cannot be compared, so the key alone decides equality. Only the journal shows which
    // of the two bodies was removed.
    EventMgr::Add(GameEvent::Reset, same, [&](const std::any&) { journal.push_back("first"); });
    EventMgr::Add(GameEvent::Reset, same, [&](const std::any&) { journal.push_back("second"); });
    EventMgr::Remove(GameEvent::Reset, same);
    EventMgr::Tigger(GameEvent::Reset);
    EXPECT_EQ(journal, std::vector<std::string>{"first"});

    // The raise walks the list as it began: a handler removed meanwhile still runs in it, one
    // added meanwhile runs from the next raise on, last.
    journal.clear();
    const engine::HandlerKey later{this, "later"};
    const engine::HandlerKey added{this, "added"};
    EventMgr::Add(GameEvent::AddCup, {this, "remover"}, [&](const std::any&) {
        journal.push_back("remover");
        EventMgr::Remove(GameEvent::AddCup, later);
        EventMgr::Add(GameEvent::AddCup, added, [&](const std::any&) { journal.push_back("added"); });
    });
    EventMgr::Add(GameEvent::AddCup, later, [&](const std::any&) { journal.push_back("later"); });
    EventMgr::Tigger(GameEvent::AddCup);
    EXPECT_EQ(journal, (std::vector<std::string>{"remover", "later"}));
    journal.clear();
    // The remover has to go before the second raise, or it would write its own entry again and
    // register another "added". What remains shows the lasting result of the first raise: "later"
    // is gone and "added" is in.
    EventMgr::Remove(GameEvent::AddCup, {this, "remover"});
    EventMgr::Tigger(GameEvent::AddCup);
    EXPECT_EQ(journal, std::vector<std::string>{"added"});
}

TEST_F(CoreServices, BusListsMadeDuringARaiseAndNumbersOutsideTheGamesValues) {
    // A handler makes lists for values not seen yet (the table grows under the running raise) and
    // for numbers far outside the game's values; each reaches only its own handlers.
    const auto far = static_cast<GameEvent>(1 << 20);
    const auto negative = static_cast<GameEvent>(-7);
    const auto unseen = static_cast<GameEvent>(4000);
    EventMgr::Add(GameEvent::Reset, {this, "maker"}, [&](const std::any&) {
        journal.push_back("maker");
        EventMgr::Add(unseen, {this, "unseen"}, [&](const std::any&) { journal.push_back("unseen"); });
        EventMgr::Add(far, {this, "far"}, [&](const std::any&) { journal.push_back("far"); });
    });
    // Registered behind the maker, this handler proves that the running raise carries on along its
    // list after the maker's additions have changed the table.
    EventMgr::Add(GameEvent::Reset, {this, "after"}, [&](const std::any&) { journal.push_back("after"); });
    EventMgr::Add(negative, {this, "negative"}, [&](const std::any&) { journal.push_back("negative"); });
    EventMgr::Tigger(GameEvent::Reset);
    EventMgr::Tigger(far);
    EventMgr::Tigger(negative);
    EventMgr::Tigger(unseen);
    // 3999 sits right beside the registered 4000. Raising it must reach nobody, and must not
    // create an entry either, as the HasEntry check below confirms.
    EventMgr::Tigger(static_cast<GameEvent>(3999));
    EXPECT_EQ(journal, (std::vector<std::string>{"maker", "after", "far", "negative", "unseen"}));
    EXPECT_TRUE(EventMgr::HasEntry(far));
    EXPECT_FALSE(EventMgr::HasEntry(static_cast<GameEvent>(3999)));

    // Clear inside a raise empties every list but keeps them; outside one it drops them.
    EventMgr::Add(GameEvent::AddCup, {this, "clearer"}, [&](const std::any&) { EventMgr::Clear(); });
    EventMgr::Tigger(GameEvent::AddCup);
    EXPECT_TRUE(EventMgr::HasEntry(far));
    EXPECT_EQ(EventMgr::HandlerCount(far) + EventMgr::HandlerCount(negative) + EventMgr::HandlerCount(unseen),
              0u);
    // No raise is running now, so this call drops the entries themselves, including those the
    // Clear inside the handler had only emptied.
    EventMgr::Clear();
    EXPECT_FALSE(EventMgr::HasEntry(far));
    EXPECT_FALSE(EventMgr::HasEntry(GameEvent::Reset));
}

TEST_F(CoreServices, TheGlobalTickDeductsWholeSecondsAndGivesTheExtraBonusTheExactTime) {
    std::vector<float> bonus, extra;
    auto& services = OnlineBonusTickServices::Current();
    services.minusAllOnlineBonus = [&](float s) {
        bonus.push_back(s);
        return false;
    };
    services.extraBonusCount = [] { return 1; };
    services.extraBonusUpdateCurrentTime = [&](float s) { extra.push_back(s); };
    auto* tick = engine::GameObject::Create("tick")->AddComponent<GlobalTimerCtrl>();
    // A frame of zero length lets the new component run once without adding any time to its count.
    Frame(0);
    // The time adds up to 1.0, 1.5 and then 2.1 seconds, and only the last step triggers a tick.
    // The bonus is charged the whole 2 seconds and the extra bonus the full 2.1. The accumulator
    // then returns to 0, so the odd 0.1 is not carried over.
    for (double dt : {1.0, 0.5, 0.6})
        Frame(dt);
    EXPECT_EQ(bonus, (std::vector<float>{2.0f}));
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_NEAR(extra[0], 2.1f, 1e-5);
    EXPECT_EQ(tick->deltaTime, 0.0f);
    Frame(5.3);
    EXPECT_EQ(bonus.back(), 5.0f);
    EXPECT_EQ(extra.size(), 2u);
    // Without an extra bonus its countdown is not touched.
    services.extraBonusCount = [] { return 0; };
    Frame(2.5);
    EXPECT_EQ(bonus.size(), 3u);
    EXPECT_EQ(extra.size(), 2u);
    // The hooks capture this test's local vectors by reference, so they must be cleared before
    // those go out of scope.
    services = {};
}

// The counter is static so that it can be read without creating the instance. Init runs on the
// first call of Instance, so no other test may use this type earlier.
struct Counted : SingletonBase<Counted> {
    static inline int inits = 0;
    void Init() override { ++inits; }
};

// Counts per object, unlike the static counter above, to tell which of several components ran
// Init.
struct Keeper : ComponentSingletonBase<Keeper> {
    int inits = 0;
    void Init() override { ++inits; }
};

TEST_F(CoreServices, SingletonsInitOnceAndComponentSingletonsClaimTheSlotOnWake) {
    Counted::inits = 0;
    EXPECT_EQ(&Counted::Instance(), &Counted::Instance());
    EXPECT_EQ(Counted::inits, 1);

    auto* placed = engine::GameObject::Create("placed")->AddComponent<Keeper>();
    auto* second = engine::GameObject::Create("second")->AddComponent<Keeper>();
    // The first component to wake takes the slot and runs Init. The later one stays alive as an
    // ordinary component, without Init and without replacing the holder.
    EXPECT_EQ(Keeper::Instance(), placed);
    EXPECT_EQ(placed->inits, 1);
    EXPECT_EQ(second->inits, 0);
    EXPECT_FALSE(second->IsInstance());

    engine::DestroyImmediate(placed->gameObject());
    // With the slot empty, Instance builds a new object named after the type. It does not promote
    // the surviving second component.
    Keeper* made = Keeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, second);
    EXPECT_EQ(made->gameObject()->name(), "Keeper");
    EXPECT_EQ(made->inits, 1);
}

TEST_F(CoreServices, ThePerFrameHostRunsActionsAndRoutines) {
    int frames = 0;
    auto& tools = ComponentTools::Instance();
    tools.AddUpdateEventListener({&frames, "count"}, [&] { ++frames; });
    tools.AddUpdateEventListener({&frames, "count"}, [&] { ++frames; });
    // Both listeners share one key and the removal takes a single one, so three frames count 3,
    // not 6 or 0.
    tools.RemoveUpdateEventListener({&frames, "count"});
    Frames(3);
    EXPECT_EQ(frames, 3);
    bool done = false;
    // The closure needs a name that outlives the routine: a coroutine lambda reads its captures
    // from the closure object after each resume, and a temporary would be gone by then.
    auto routine = [&]() -> engine::Routine {
        co_await engine::WaitForSeconds(0.1f);
        done = true;
    };
    tools.StartRoutine(routine());
    Frames(7);
    EXPECT_TRUE(done);

    // Destroying the host raises its destroy event.
    int destroyed = 0;
    ComponentController* host = tools.controller();
    host->AddDestoryEventListener({&destroyed, "count"}, [&] { ++destroyed; });
    // Immediate destruction raises the event before the next line reads the counter.
    engine::DestroyImmediate(host->gameObject());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CoreServices, TheTimerServiceRunsAThreeSecondTaskOnceAndSurvivesSceneLoads) {
    int runs = 0;
    // The last argument is the number of runs. The task is queued before the scene change, so it
    // must outlive the load to fire at all.
    TimerSys::Instance()->AddTimeTask([&] { ++runs; }, 3, engine::TimeUnit::Second, 1);
    runtime->RegisterScene("Other", [] {});
    engine::SceneManager::LoadScene("Other");
    // 29 steps of 0.1 make 2.9 seconds, just short of the task's 3. Two more reach 3.1, which
    // leaves room for rounding, and the final 40 show that it does not repeat.
    Frames(29, 0.1);
    EXPECT_EQ(runs, 0);
    Frames(2, 0.1);
    EXPECT_EQ(runs, 1);
    Frames(40, 0.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(CoreServices, DebugToolsWritesEnabledCategoriesOnly) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    int id =
        engine::Log::AddListener([&](engine::LogLevel l, std::string_view m) { lines.emplace_back(l, m); });
    DebugTools::Log(DebugLogType::GameCtl, "x");
    // Of the five calls this one adds no line, because its category is switched off. That is why
    // four lines are expected.
    DebugTools::Log(DebugLogType::AI, "hidden");
    DebugTools::Log(DebugLogType::EventTracking, DebugLogLevel::Warning, "w");
    DebugTools::Log(DebugLogType::GameCtl, DebugLogLevel::Error, "e");
    // A value outside the known categories is not dropped: it comes out as an error that carries
    // its number, 16.
    DebugTools::Log(static_cast<DebugLogType>(16), "?");
    // The listener captures a local vector and must go before the assertions, since a failing
    // ASSERT returns early and would leave it registered.
    engine::Log::RemoveListener(id);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::make_pair(engine::LogLevel::Info, std::string("GameCtl:x")));
    EXPECT_EQ(lines[1], std::make_pair(engine::LogLevel::Warning, std::string("EventTracking:w")));
    EXPECT_EQ(lines[2], std::make_pair(engine::LogLevel::Error, std::string("GameCtl:e")));
    EXPECT_EQ(lines[3], std::make_pair(engine::LogLevel::Error, std::string("16：类型的Log没有初始化")));

    auto* console = engine::GameObject::Create("console")->AddComponent<ErrorConsole>();
    // The message is longer than the console's limit, so the stored text must be cut to exactly
    // kMaxText.
    engine::Log::Info(std::string(70000, 'a'));
    EXPECT_EQ(console->m_logs.size(), ErrorConsole::kMaxText);
}

TEST_F(CoreServices, DebugShapesAreAColouredSphereWithoutCollisionsAndAColouredLine) {
    auto& debug = DebugTools::Instance();
    debug.CreateDebugSphere({1, 0, 0}, 0.5f);
    debug.CreateDebugLine({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(debug.Spheres().empty());  // both switches are off in the game
    EXPECT_TRUE(debug.Lines().empty());

    debug.SetShapeSwitches(true, true);
    debug.CreateDebugSphere({1, 2, 3}, engine::Color::green, 0.5f);
    debug.CreateDebugLine({0, 0, 0}, {4, 0, 0}, engine::Color::blue, 0.2f);
    // Switching off stops new shapes but keeps those already made. Doing it before the checks
    // means a failed ASSERT cannot leave the switches on for later tests.
    debug.SetShapeSwitches(false, false);
    ASSERT_EQ(debug.Spheres().size(), 1u);
    engine::GameObject* sphere = debug.Spheres()[0].Get();
    EXPECT_EQ(sphere->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(sphere->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    ASSERT_NE(sphere->GetComponent<engine::MeshFilter>(), nullptr);
    // Compares mesh pointers: the debug sphere uses the shared primitive and does not build a mesh
    // of its own.
    EXPECT_EQ(sphere->GetComponent<engine::MeshFilter>()->sharedMesh(),
              engine::Mesh::SharedPrimitive(engine::PrimitiveType::Sphere));
    EXPECT_EQ(sphere->GetComponent<engine::MeshRenderer>()->material()->color(), engine::Color::green);
    ASSERT_NE(sphere->GetComponent<engine::SphereCollider>(), nullptr);
    // The collider is present but disabled, so a debug sphere placed on the table cannot disturb
    // the balls.
    EXPECT_FALSE(sphere->GetComponent<engine::SphereCollider>()->enabled());

    ASSERT_EQ(debug.Lines().size(), 1u);
    engine::GameObject* line = debug.Lines()[0].Get();
    EXPECT_EQ(line->name(), "line");
    auto* renderer = line->GetComponent<engine::LineRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->shaderName(), "UI/Default");
    EXPECT_EQ(renderer->startWidth, 0.2f);
    EXPECT_EQ(renderer->endWidth, 0.2f);
    EXPECT_EQ(renderer->startColor, engine::Color::blue);
    EXPECT_EQ(renderer->endColor, engine::Color::blue);
    EXPECT_EQ(renderer->GetPositions(), (std::vector<engine::Vector3>{{0, 0, 0}, {4, 0, 0}}));

    // The shapes are held by the shared DebugTools instance, so they are cleared here and not left
    // to the fixture.
    debug.ClearSpheres();
    debug.ClearLines();
    EXPECT_TRUE(debug.Spheres().empty());
    EXPECT_TRUE(debug.Lines().empty());
}

}  // namespace
