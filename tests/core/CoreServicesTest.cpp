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
#include "support/GameFixture.h"

namespace {

struct Hearer : engine::Behaviour {
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void OnEvent(const std::any& arg) {
        journal->push_back(label + ":" + std::to_string(std::any_cast<int>(arg)));
    }
};

class CoreServices : public test::GameTest {
  protected:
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
    ASSERT_EQ(count, 248);
    for (int i = 0; i < count; ++i) {
        auto name = GameEventName(all[i]);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(GameEventFromName(name), all[i]);
        EXPECT_EQ(GameEventFromNumber(static_cast<int32_t>(all[i])), all[i]);
    }
    EXPECT_EQ(GameEventFromNumber(241), std::nullopt);
    EXPECT_EQ(GameEventName(GameEvent::PlayerInfoInitFinish), "PlayerInfoInitFinish");
    EXPECT_EQ(static_cast<int>(GameEvent::GetOrdersSuccess), 1006);

    auto* a = MakeHearer("a");
    auto* b = MakeHearer("b");
    EventMgr::Add(GameEvent::PlayerInfoInitFinish, a, &Hearer::OnEvent);
    EventMgr::Add(GameEvent::PlayerInfoInitFinish, b, &Hearer::OnEvent);
    EventMgr::Tigger(*GameEventFromNumber(172), 1);
    EventMgr::Tigger(*GameEventFromName("PlayerInfoInitFinish"), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2"}));
}

TEST_F(CoreServices, BusRemovalByOwnerAndMemberDeadOwnersAndThrowingHandlers) {
    auto* a = MakeHearer("a");
    auto* b = MakeHearer("b");
    EventMgr::Add(GameEvent::Power, a, &Hearer::OnEvent);
    EventMgr::Add(GameEvent::Power, a, &Hearer::OnEvent);
    EventMgr::Remove(GameEvent::Power, a, &Hearer::OnEvent);  // a fresh, equal handler
    EventMgr::Tigger(GameEvent::Power, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1"}));
    EventMgr::Remove(GameEvent::Power, a, &Hearer::OnEvent);
    EXPECT_TRUE(EventMgr::HasEntry(GameEvent::Power));
    EXPECT_EQ(EventMgr::HandlerCount(GameEvent::Power), 0u);

    EventMgr::Add(GameEvent::Power, b, &Hearer::OnEvent);
    engine::DestroyImmediate(b->gameObject());
    journal.clear();
    EventMgr::Tigger(GameEvent::Power, 2);  // b is gone: skipped, never called on freed memory
    EXPECT_TRUE(journal.empty());

    EventMgr::Add(GameEvent::Start, {nullptr, "throw"},
                  [](const std::any&) { throw std::runtime_error("x"); });
    EventMgr::Add(GameEvent::Start, a, &Hearer::OnEvent);
    EXPECT_THROW(EventMgr::Tigger(GameEvent::Start, 3), std::runtime_error);
    EXPECT_TRUE(journal.empty());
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
    Frame(0);
    for (double dt : {1.0, 0.5, 0.6})
        Frame(dt);
    EXPECT_EQ(bonus, (std::vector<float>{2.0f}));
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_NEAR(extra[0], 2.1f, 1e-5);
    EXPECT_EQ(tick->deltaTime, 0.0f);
    Frame(5.3);
    EXPECT_EQ(bonus.back(), 5.0f);
    services = {};
}

struct Counted : SingletonBase<Counted> {
    static inline int inits = 0;
    void Init() override { ++inits; }
};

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
    EXPECT_EQ(Keeper::Instance(), placed);
    EXPECT_EQ(placed->inits, 1);
    EXPECT_EQ(second->inits, 0);
    EXPECT_FALSE(second->IsInstance());

    engine::DestroyImmediate(placed->gameObject());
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
    tools.RemoveUpdateEventListener({&frames, "count"});
    Frames(3);
    EXPECT_EQ(frames, 3);
    bool done = false;
    auto routine = [&]() -> engine::Routine {
        co_await engine::WaitForSeconds(0.1f);
        done = true;
    };
    tools.StartRoutine(routine());
    Frames(7);
    EXPECT_TRUE(done);
}

TEST_F(CoreServices, TheTimerServiceRunsAThreeSecondTaskOnceAndSurvivesSceneLoads) {
    int runs = 0;
    TimerSys::Instance()->AddTimeTask([&] { ++runs; }, 3, engine::TimeUnit::Second, 1);
    runtime->RegisterScene("Other", [] {});
    engine::SceneManager::LoadScene("Other");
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
    DebugTools::Log(DebugLogType::AI, "hidden");
    DebugTools::Log(DebugLogType::EventTracking, DebugLogLevel::Warning, "w");
    DebugTools::Log(static_cast<DebugLogType>(16), "?");
    engine::Log::RemoveListener(id);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::make_pair(engine::LogLevel::Info, std::string("GameCtl:x")));
    EXPECT_EQ(lines[1], std::make_pair(engine::LogLevel::Warning, std::string("EventTracking:w")));
    EXPECT_EQ(lines[2], std::make_pair(engine::LogLevel::Error, std::string("16：类型的Log没有初始化")));

    auto* console = engine::GameObject::Create("console")->AddComponent<ErrorConsole>();
    engine::Log::Info(std::string(70000, 'a'));
    EXPECT_EQ(console->m_logs.size(), ErrorConsole::kMaxText);
}

}  // namespace
