// The backend client against a real backend server on loopback (and, where a reply must be forged or
// withheld, a stand-in server).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/EventMgr.h"
#include "data/PlayerData.h"
#include "data/UserDataMgr.h"
#include "engine/core/Clock.h"
#include "engine/net/HttpServer.h"
#include "engine/res/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "protocol/BackendKey.h"
#include "protocol/RequestSignature.h"
#include "script/LuaTools.h"
#include "server/BackendServer.h"
#include "server/EmbeddedBackend.h"
#include "services/LogMasking.h"
#include "services/NetWorkHooks.h"
#include "services/NetWorkMgr.h"
#include "services/NetWorkScriptExports.h"
#include "support/BackendStores.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using engine::FormFields;

// The server and the client settings both get this key, so signatures match unless a test changes
// one side.
constexpr const char* kKey = "Kx7Qm2Vb9Tz4Lp8W";

// One request as the server received it. The form keeps its field order, which the tests compare.
struct Recorded {
    std::string endpoint;
    FormFields form;
};

class NetWorkMgrTest : public test::GameTest {
  protected:
    NetWorkMgrTest() {
        server = std::make_unique<backend::BackendServer>(
            (folder.Path() / "server.db").string(), kKey,
            [this](std::string_view endpoint, const FormFields& form) {
                // The callback may run on a server thread while the test reads the list, so both
                // sides take this mutex.
                std::lock_guard lock(mutex);
                requests.push_back({std::string(endpoint), form});
            });
        EXPECT_TRUE(server->Start());
        // Address and key are in the settings before the test body makes its first use of the
        // client.
        engine::Settings::Set("backendAddress", server->BaseUrl());
        engine::Settings::Set("password", kKey);
        // The hooks take the place of the game's UI: one counts how often the no-wifi panel is
        // asked for, the other keeps the tip texts in order.
        NetWorkHooks::SetShowNoWifiPanel([this] { ++panels; });
        NetWorkHooks::SetTips([this](const std::string& text) { tips.push_back(text); });
    }
    ~NetWorkMgrTest() override {
        {
            std::lock_guard lock(gateMutex);
            released = true;
        }
        gate.notify_all();
        engine::Clock::Reset();
    }

    NetWorkMgr& net() { return NetWorkMgr::Instance(); }

    // Runs frames until done() or about ten seconds have passed.
    template <typename Pred>
    bool Until(Pred done) {
        // 5000 rounds of 2 ms make up the ten seconds. The condition is tested before each frame,
        // so one that already holds costs no frame.
        for (int i = 0; i < 5000 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, because the last frame may have delivered the reply.
        return done();
    }
    std::vector<Recorded> Requests() {
        // Returns a copy made under the lock, so the caller can look through it while the server
        // goes on adding requests.
        std::lock_guard lock(mutex);
        return requests;
    }
    // Registers through a login without an id and returns the id the server gave out, or an empty
    // text if no answer came. The account is also the client's logged-in one afterwards.
    std::string NewAccount() {
        std::string uid;
        net().Login(std::nullopt, [&](const UserNetData& account) { uid = account.UID; });
        // EXPECT instead of ASSERT, because ASSERT can be used only in functions that return void.
        EXPECT_TRUE(Until([&] { return !uid.empty(); }));
        return uid;
    }
    // A stand-in backend whose login and addPoints answers are the test's.
    void UseStandIn(engine::HttpServer::Handler login) {
        // Logins are noted in the same list as the real server's, so Requests works for both. The
        // lock is released before the test's own handler runs.
        standIn.Post("/gateway/login", [this, login](const engine::HttpServerRequest& r) {
            {
                std::lock_guard lock(mutex);
                requests.push_back({"gateway/login", r.form});
            }
            return login(r);
        });
        // Holds its answer until the fixture is torn down or ten seconds pass, so a client with a
        // shorter timeout gives up first. These calls are not added to the list.
        standIn.Post("/gateway/addPoints", [this](const engine::HttpServerRequest&) {
            std::unique_lock lock(gateMutex);
            gate.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
            return engine::HttpServerResponse::Text("{}");
        });
        ASSERT_TRUE(standIn.Start());
        // Redirects the client directly; the address in the settings still names the real server.
        net().baseUrl = standIn.BaseUrl();
    }
    static void SaveFile(const std::filesystem::path& path) {
        // The folder has to exist before the file can be written.
        engine::Files::CreateDirectory(path.parent_path());
        ASSERT_TRUE(engine::Files::WriteAllText(path, "{}"));
    }
    // Appends each event's number as text, so events and the callbacks' own entries share one
    // sequence. In the expected lists 1001 is the login, 1002 gold and diamonds, 1003 points, 1004
    // the shop, 1005 a committed order and 1006 the fetched orders. The vector is held by
    // reference and must last as long as events can be raised.
    void RecordEvents(std::vector<std::string>& order) {
        for (GameEvent e :
             {GameEvent::LogInSuccess, GameEvent::ReflashGoldAndDiamond, GameEvent::ReflashPoints,
              GameEvent::UpdateShopInfo, GameEvent::CommitOrderSuccess, GameEvent::GetOrdersSuccess})
            EventMgr::Add(
                e, engine::HandlerKey{this, std::to_string(static_cast<int>(e))},
                [&order, e](const std::any&) { order.push_back(std::to_string(static_cast<int>(e))); });
    }

    // Members are destroyed in reverse order, so the order here matters: both servers go before
    // the mutexes, the gate and the lists their handlers use, and the folder goes last because the
    // database lies in it.
    test::TempDataFolder folder;
    test::LogCapture log;
    std::mutex gateMutex;
    std::condition_variable gate;
    // Guarded by gateMutex, while the list of requests has its own mutex; a held addPoints call
    // therefore never blocks Requests.
    bool released = false;
    std::mutex mutex;
    std::vector<Recorded> requests;
    std::unique_ptr<backend::BackendServer> server;
    engine::HttpServer standIn;
    int panels = 0;
    std::vector<std::string> tips;
};

// Gives the field names in the order sent, which a map would lose.
std::vector<std::string> Names(const FormFields& form) {
    std::vector<std::string> names;
    for (const auto& field : form)
        names.push_back(field.first);
    return names;
}

TEST_F(NetWorkMgrTest, LoginWithoutAnIdRegistersOffTheMainThreadAndTheCallerStoresTheId) {
    // Before a login there is no account data, and the getters answer 0 instead of failing.
    EXPECT_EQ(net().GetGold(), 0);
    EXPECT_EQ(net().GetStage(), 0);
    auto mainThread = std::this_thread::get_id();
    bool done = false, onMainThread = false;
    net().LoginByLua([&] {
        done = true;
        // Compares thread ids to show that the callback runs on the thread that pumps the frames.
        onMainThread = std::this_thread::get_id() == mainThread;
    });
    EXPECT_FALSE(done);  // the reply arrives in a later frame
    ASSERT_TRUE(Until([&] { return done; }));
    EXPECT_TRUE(onMainThread);
    ASSERT_TRUE(net().userNetData);
    std::string uid = net().userNetData->UID;
    EXPECT_EQ(uid.size(), 32u);
    EXPECT_EQ(engine::PlayerPrefs::GetString("NetWorkUID"), uid);

    auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].endpoint, "gateway/login");
    // A login puts Sign before UID, unlike the other signed requests, where Sign comes last.
    EXPECT_EQ(Names(sent[0].form), (std::vector<std::string>{"Time", "Sign", "UID"}));
    std::string time = sent[0].form[0].second;
    EXPECT_EQ(time.size(), 19u);  // yyyy-MM-dd HH:mm:ss
    EXPECT_EQ(sent[0].form[1].second,
              RequestSignature({{"Time", time}}, kKey));  // the empty id is not signed
    EXPECT_EQ(sent[0].form[2].second, "");

    // The next start logs in with the stored id: no second account.
    done = false;
    net().LoginByLua([&] { done = true; });
    ASSERT_TRUE(Until([&] { return done; }));
    EXPECT_EQ(Requests().back().form[2].second, uid);
    // Counts accounts on the server, which shows that the second login created none.
    EXPECT_EQ(server->service().AccountCount(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetString("NetWorkUID"), uid);

    // The id is the account's credential: the log shows only its masked form.
    EXPECT_TRUE(log.Contains(MaskAccountId(uid)));
    EXPECT_FALSE(log.Contains(uid));
}

TEST_F(NetWorkMgrTest, KnownAccountLogsInThenRaisesLoginPointsAndBalanceEventsInOrder) {
    std::string uid = NewAccount();
    std::vector<std::string> order;
    RecordEvents(order);
    net().Login(uid, [&](const UserNetData& account) {
        EXPECT_EQ(account.UID, uid);
        order.push_back("success");
    });
    // Waits for four entries: the callback's own and the three events that follow it.
    ASSERT_TRUE(Until([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<std::string>{"success", "1001", "1003", "1002"}));
    EXPECT_EQ(Requests().back().form[2].second, uid);
    // A non-empty id is part of the signed text, after the time; compare the registration, where
    // the time alone is signed.
    EXPECT_EQ(Requests().back().form[1].second,
              RequestSignature({{"Time", Requests().back().form[0].second}, {"UID", uid}}, kKey));
}

TEST_F(NetWorkMgrTest, BalanceChangesSendTheDirectionTheAbsoluteAmountAndTheKind) {
    std::string uid = NewAccount();
    int events = 0;
    EventMgr::Add(GameEvent::ReflashGoldAndDiamond, engine::HandlerKey{this, "g"},
                  [&](const std::any&) { ++events; });
    // One balance call with the form it should send, the value its callback should get, and how to
    // read the same value from the client's stored account.
    struct Case {
        std::function<void(NetWorkMgr&, NetWorkMgr::OnSuccess<int>)> send;
        FormFields expected;  // without Sign
        int value;
        std::function<int(const UserNetData&)> stored;
    };
    // The cases run in order on one account, so their results build on each other: gold goes to
    // 20, and -5 then leaves 15. The minus sign travels as OpType 2 with Points 5.
    std::vector<Case> cases{
        {[&](NetWorkMgr& n, auto ok) { n.AddGold(uid, 20, ok); },
         {{"OpType", "1"}, {"Points", "20"}, {"Type", "1"}, {"UID", uid}},
         20,
         [](auto& d) { return d.Gold; }},
        {[&](NetWorkMgr& n, auto ok) { n.AddGold(uid, -5, ok); },
         {{"OpType", "2"}, {"Points", "5"}, {"Type", "1"}, {"UID", uid}},
         15,
         [](auto& d) { return d.Gold; }},
        {[&](NetWorkMgr& n, auto ok) { n.AddDiamond(uid, 3, ok); },
         {{"OpType", "1"}, {"Points", "3"}, {"Type", "2"}, {"UID", uid}},
         3,
         [](auto& d) { return d.Diamond; }},
        {[&](NetWorkMgr& n, auto ok) { n.AddPoint(uid, 1500, ok); },
         {{"OpType", "1"}, {"Points", "1500"}, {"Type", "3"}, {"UID", uid}},
         1500,
         [](auto& d) { return d.TotalPoints; }},
        {[&](NetWorkMgr& n, auto ok) { n.ChangeStage(uid, 12, ok); },
         {{"OpType", "1"}, {"Points", "12"}, {"Type", "4"}, {"UID", uid}},
         12,
         [](auto& d) { return d.CurrentStage; }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Optional, so that "no reply yet" differs from a reply of 0.
        std::optional<int> value;
        cases[i].send(net(), [&](int v) { value = v; });
        ASSERT_TRUE(Until([&] { return value.has_value(); })) << i;
        EXPECT_EQ(*value, cases[i].value) << i;
        // The new balance has to reach the client's stored account as well as the callback.
        EXPECT_EQ(cases[i].stored(*net().userNetData), cases[i].value) << i;
        FormFields expected = cases[i].expected;
        // The signature covers the fields in the order listed and is itself appended last. The
        // comparison below is therefore strict about order too.
        expected.emplace_back("Sign", RequestSignature(cases[i].expected, kKey));
        EXPECT_EQ(Requests().back().endpoint, "gateway/addPoints");
        EXPECT_EQ(Requests().back().form, expected) << i;
    }
    EXPECT_EQ(events, 3);  // gold twice, diamonds once

    size_t before = Requests().size();
    bool called = false;
    // A change of zero calls neither callback, so code that waits for an answer must not pass 0.
    net().AddGold(
        uid, 0, [&](int) { called = true; }, [&] { called = true; });
    net().AddPoint(
        uid, 0, [&](int) { called = true; }, [&] { called = true; });
    // Gives a request or a late callback the time to show up before the test concludes that there
    // was none.
    Frames(5);
    EXPECT_EQ(Requests().size(), before);
    EXPECT_FALSE(called);
}

TEST_F(NetWorkMgrTest, PointsAreRaisedAfterTheCallerHasTheNewValue) {
    std::string uid = NewAccount();
    std::vector<std::string> order;
    RecordEvents(order);
    net().AddPoint(uid, 40, [&](int value) { order.push_back("success " + std::to_string(value)); });
    ASSERT_TRUE(Until([&] { return order.size() == 2; }));
    // The callback comes first here; compare the stage reward and the settlement, which raise
    // their events before it.
    EXPECT_EQ(order, (std::vector<std::string>{"success 40", "1003"}));
}

TEST_F(NetWorkMgrTest, TheServerTimeIsAnEmptyUnsignedPost) {
    std::optional<engine::DateTime> time;
    net().GetServiceTime([&](engine::DateTime t) { time = t; });
    ASSERT_TRUE(Until([&] { return time.has_value(); }));
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].endpoint, "gateway/getSystemTime");
    // Neither time, id nor signature is sent, so this call works without a login.
    EXPECT_TRUE(Requests()[0].form.empty());
}

TEST_F(NetWorkMgrTest, AStageRewardIsOfferedThenReceivedIntoTheTotalPoints) {
    std::string uid = NewAccount();
    // Starts from a known total of 100, so the reward can be told apart in the sum below.
    net().AddPoint(uid, 100);
    ASSERT_TRUE(Until([&] { return net().GetPoint() == 100; }));

    std::optional<int> offered;
    net().GetStageRewordPoint([&](int points) { offered = points; });
    ASSERT_TRUE(Until([&] { return offered.has_value(); }));
    // The amount is the server's choice, so the test asks just for a positive one and uses it from
    // here on.
    EXPECT_GT(*offered, 0);
    FormFields expected{{"UID", uid}};
    expected.emplace_back("Sign", RequestSignature(expected, kKey));
    EXPECT_EQ(Requests().back().endpoint, "gateway/getRewardGold");
    EXPECT_EQ(Requests().back().form, expected);
    EXPECT_TRUE(log.Contains("stage reward reply"));

    std::vector<std::string> order;
    RecordEvents(order);
    // Claims exactly the amount offered; for an offer of 50 the total would go from 100 to 150.
    net().SetGetStagePoint(*offered, [&] { order.push_back("success"); });
    ASSERT_TRUE(Until([&] { return order.size() == 3; }));
    // The balance and points events precede the callback, so their listeners have run by the time
    // the caller continues.
    EXPECT_EQ(order, (std::vector<std::string>{"1002", "1003", "success"}));
    EXPECT_EQ(net().GetPoint(), 100 + *offered);
    expected = {{"Points", std::to_string(*offered)}, {"UID", uid}};
    expected.emplace_back("Sign", RequestSignature(expected, kKey));
    EXPECT_EQ(Requests().back().endpoint, "gateway/receivePoints");
    EXPECT_EQ(Requests().back().form, expected);
}

TEST_F(NetWorkMgrTest, TheScriptsLogInAndChangeBalancesThroughTheClient) {
    // Makes NetWorkMgr known to the scripts, so it has to come before the first chunk that uses
    // it.
    RegisterNetWorkScriptExports();
    LuaTools& lua = LuaTools::Instance();
    // Runs a chunk in the shared Lua environment and takes its first result, which lets the test
    // poll globals set by script callbacks.
    auto eval = [&](const std::string& chunk) { return lua.luaEnv->DoString(chunk).at(0); };
    lua.DoString("NetWorkMgr.Instance:LoginByLua(function() loggedIn = true end)");
    // The comparison turns a global that is still nil into false, so there is a boolean to read
    // before the callback has run.
    ASSERT_TRUE(Until([&] { return eval("return loggedIn == true").As<bool>(); }));
    std::string uid = eval("return NetWorkMgr.Instance.userNetData.UID").As<std::string>();
    EXPECT_EQ(uid, net().userNetData->UID);
    EXPECT_EQ(uid, engine::PlayerPrefs::GetString("NetWorkUID"));

    lua.DoString(R"(
        local net = NetWorkMgr.Instance
        net:AddPoint(net.userNetData.UID, 25, function(value) points = value end)
        net:GetServiceTime(function(time) serverTime = time end)
    )");
    // Two requests are under way, so the test waits for both answers and assumes nothing about
    // which comes first.
    ASSERT_TRUE(Until([&] { return eval("return points ~= nil and serverTime ~= nil").As<bool>(); }));
    EXPECT_EQ(eval("return points").As<int>(), 25);
    EXPECT_EQ(eval("return NetWorkMgr.Instance:GetPoint()").As<int>(), 25);
    EXPECT_FALSE(eval("return serverTime").As<std::string>().empty());
    SingletonBaseRegistry::ResetAll();  // the scripts' environment goes before the data folder
}

TEST_F(NetWorkMgrTest, StageSettlementSendsOnlyTheAmountsAboveZero) {
    std::string uid = NewAccount();
    std::vector<std::string> order;
    RecordEvents(order);
    bool done = false;
    // Stage 12 and 30 diamonds are sent; the two zeros are left out of the form altogether, not
    // sent as "0".
    net().StageSettlement(12, 30, 0, 0, [&] {
        done = true;
        order.push_back("success");
    });
    ASSERT_TRUE(Until([&] { return done; }));
    FormFields sent = Requests().back().form;
    EXPECT_EQ(Requests().back().endpoint, "gateway/sett");
    FormFields expected{{"Diamond", "30"}, {"Stage", "12"}, {"UID", uid}};
    expected.emplace_back("Sign", RequestSignature(expected, kKey));
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(net().userNetData->CurrentStage, 12);
    EXPECT_EQ(net().userNetData->Diamond, 30);
    // Both events are raised although this settlement contained no points.
    EXPECT_EQ(order, (std::vector<std::string>{"1002", "1003", "success"}));

    // The backend agrees.
    bool again = false;
    // A new login reads the values back from the server, so they are shown to be stored there and
    // not just in the client.
    net().Login(uid, [&](const UserNetData& account) {
        again = true;
        EXPECT_EQ(account.Diamond, 30);
        EXPECT_EQ(account.CurrentStage, 12);
    });
    EXPECT_TRUE(Until([&] { return again; }));
}

TEST_F(NetWorkMgrTest, RequestsOfTheLoggedInAccountFailBeforeALogin) {
    int failures = 0;
    // These calls take the account from the last login. Without one they call the failure callback
    // before returning, so no frame is run, and an empty success callback is accepted.
    net().StageSettlement(1, 1, 1, 1, {}, [&] { ++failures; });
    net().SetGetStagePoint(5, {}, [&] { ++failures; });
    net().GetStageRewordPoint({}, [&] { ++failures; });
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(Requests().empty());
}

// Signing keys of the tests only: fixed texts, so that the expected digests can be computed elsewhere.
const std::string kFixedSigningKey = "Ab12Cd34Ef56Gh78";
// Differs from the key the server checks with, which makes the client's signatures wrong.
const std::string kOtherSigningKey = "WrongKey00000000";

TEST(SingTools, SignsAFixedRequestAsAnIndependentMd5Does) {
    // The key is a static shared by the whole program, so the old value is put back after the
    // signing checks.
    std::string saved = SingTools::password;
    SingTools::password = kFixedSigningKey;
    // MD5 of "Time=2024-05-06 07:08:09&UID=u1&key=Ab12Cd34Ef56Gh78" and of the text without UID,
    // computed outside the program.
    EXPECT_EQ(SingTools::Sign({{"Time", "2024-05-06 07:08:09"}, {"UID", "u1"}}),
              "E71B4937D47E221F6787B5A5B2193AC5");
    // Sign returns upper-case hex, whereas Md5Sum below returns lower-case.
    EXPECT_EQ(SingTools::Sign({{"Time", "2024-05-06 07:08:09"}}), "C9A02D244320113F48B8E3087B4E3593");
    SingTools::password = saved;
    // RFC 1321 test vectors.
    EXPECT_EQ(SingTools::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SingTools::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(
        SingTools::Md5Sum("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
        "57edf4a22be3c955ac49da2e2107b67a");
}

TEST_F(NetWorkMgrTest, AWrongKeyIsForbiddenAndReportedAsAFailure) {
    std::string uid = NewAccount();
    // Changed after registration, so the account exists and the signature is the one thing the
    // server can object to.
    SingTools::password = kOtherSigningKey;
    bool succeeded = false;
    int failures = 0;
    net().AddGold(
        uid, 5, [&](int) { succeeded = true; }, [&] { ++failures; });
    ASSERT_TRUE(Until([&] { return failures == 1; }));
    EXPECT_EQ(panels, 1);
    // The balance is not raised ahead of the server's answer, so a refusal leaves nothing to undo.
    EXPECT_EQ(net().userNetData->Gold, 0);
    net().Login(
        uid, [&](const UserNetData&) { succeeded = true; }, [&] { ++failures; });
    ASSERT_TRUE(Until([&] { return failures == 2; }));
    EXPECT_EQ(panels, 1);  // a failed login shows no panel
    EXPECT_FALSE(succeeded);
}

TEST_F(NetWorkMgrTest, WithoutAKeyForAnotherBackendNothingIsSent) {
    engine::Settings::Set("password", "");
    bool failed = false;
    // Fails within the call itself, which is why the flag is checked without running a frame.
    net().Login(std::nullopt, {}, [&] { failed = true; });
    EXPECT_TRUE(failed);
    Frames(3);
    EXPECT_TRUE(Requests().empty());
    // The log names the reason, since the caller's failure callback gets no argument.
    EXPECT_TRUE(log.Contains("no request-signing key"));
}

TEST_F(NetWorkMgrTest, AVerifiedStatus101WipesTheSavedStateAndRegistersOnce) {
    SaveFile(folder.Path() / "Datas" / "PlayerData.json");
    // An id the server has never seen, which it answers with status 101. The file, this id and the
    // quest entry stand for the saved state that has to go.
    engine::PlayerPrefs::SetString("NetWorkUID", "lost-account-0001");
    engine::PlayerPrefs::SetInt("QuestProcess", 3);
    std::optional<UserNetData> account;
    net().Login("lost-account-0001", [&](const UserNetData& a) {
        account = a;
        EXPECT_EQ(engine::PlayerPrefs::GetString("NetWorkUID"), a.UID);  // stored before the callback
    });
    ASSERT_TRUE(Until([&] { return account.has_value(); }));
    auto sent = Requests();
    // The first request carries the lost id, the second an empty one, which registers a new
    // account.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].form[2].second, "lost-account-0001");
    EXPECT_EQ(sent[1].form[2].second, "");
    EXPECT_EQ(account->UID.size(), 32u);
    EXPECT_FALSE(engine::Files::Exists(folder.Path() / "Datas" / "PlayerData.json"));
    // The quest entry is gone while NetWorkUID exists again with the new id, so the wipe comes
    // before the new id is stored.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("QuestProcess"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("NetWorkUID"), account->UID);
}

TEST_F(NetWorkMgrTest, StatusOneOhOneIsObeyedOnlyWhenSignedAndOnlyOncePerLogin) {
    // Atomic, because the test changes it while the handler may read it on a server thread.
    std::atomic<bool> signReplies = true;
    // Answers 101 to every login, the re-registration included, so a client that obeyed each reply
    // would never stop.
    UseStandIn([&](const engine::HttpServerRequest& r) {
        std::string uid = r.Field("UID");
        std::string sign = signReplies ? RequestSignature({{"Status", "101"}, {"UID", uid}}, kKey) : "FORGED";
        return engine::HttpServerResponse::Json({{"Status", 101}, {"UID", uid}, {"Sign", sign}});
    });
    auto savedFile = folder.Path() / "Datas" / "PlayerData.json";
    // What one kind of reply should lead to. A forged one ends after one request with everything
    // kept; a signed one wipes the state, registers once, and then fails on the second 101.
    struct Case {
        bool signedReply;
        size_t requests;
        bool wiped;
    };
    for (Case c : {Case{false, 1, false}, Case{true, 2, true}}) {
        signReplies = c.signedReply;
        {
            // Empties the list so that the count belongs to this case alone.
            std::lock_guard lock(mutex);
            requests.clear();
        }
        // Written again for each case, since a wiping case removes both the file and the id.
        SaveFile(savedFile);
        engine::PlayerPrefs::SetString("NetWorkUID", "some-account-42");
        int failures = 0;
        bool succeeded = false;
        net().Login(
            "some-account-42", [&](const UserNetData&) { succeeded = true; }, [&] { ++failures; });
        ASSERT_TRUE(Until([&] { return failures > 0; })) << c.signedReply;
        // More frames after the failure would reveal a third login or a second failure callback.
        Frames(10);
        EXPECT_EQ(failures, 1) << c.signedReply;
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(Requests().size(), c.requests) << c.signedReply;
        EXPECT_EQ(engine::Files::Exists(savedFile), !c.wiped) << c.signedReply;
        EXPECT_EQ(engine::PlayerPrefs::HasKey("NetWorkUID"), !c.wiped) << c.signedReply;
        // The 101 reply is stored like every other (the re-registration's reply, when there is one).
        ASSERT_TRUE(net().userNetData) << c.signedReply;
        EXPECT_EQ(net().userNetData->Status, 101) << c.signedReply;
        // After the wipe the stored reply is that of the re-registration, whose id was empty and
        // is echoed as such.
        EXPECT_EQ(net().userNetData->UID, c.wiped ? "" : "some-account-42") << c.signedReply;
        net().userNetData.reset();
    }
    EXPECT_EQ(panels, 0);
}

TEST_F(NetWorkMgrTest, AHangingServerTimesOut) {
    engine::Settings::Set("requestTimeoutSeconds", 0.3);
    UseStandIn([](const engine::HttpServerRequest&) { return engine::HttpServerResponse::Text("{}"); });
    bool failed = false, succeeded = false;
    // AddGold is given its account id, so it needs no login beforehand.
    net().AddGold(
        "u1", 5, [&](int) { succeeded = true; }, [&] { failed = true; });
    ASSERT_TRUE(Until([&] { return failed; }));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(panels, 1);
}

TEST_F(NetWorkMgrTest, AnAmountOverItsCeilingIsRefusedAndTheBalanceStaysAsTheServers) {
    // In place before the second server is constructed below.
    engine::Settings::Set("backendMaxGold", 100);
    backend::BackendServer limited((folder.Path() / "limited.db").string(), kKey);
    ASSERT_TRUE(limited.Start());
    // The account is created after this redirect, so it exists on the limited server.
    net().baseUrl = limited.BaseUrl();
    std::string uid = NewAccount();
    int gold = -1;
    net().AddGold(uid, 60, [&](int value) { gold = value; });
    ASSERT_TRUE(Until([&] { return gold == 60; }));
    int failures = 0;
    // 101 is above the ceiling of 100 by itself, whatever the balance.
    net().AddGold(uid, 101, {}, [&] { ++failures; });
    ASSERT_TRUE(Until([&] { return failures == 1; }));
    // The settlement's last amount is gold, and 500 is again over the ceiling. The whole call
    // fails and shows its own panel, which makes two.
    net().StageSettlement(5, 0, 0, 500, {}, [&] { ++failures; });
    ASSERT_TRUE(Until([&] { return failures == 2; }));
    EXPECT_EQ(net().GetGold(), 60);
    EXPECT_EQ(panels, 2);
    int serverGold = -1;
    // Logs in again to read the server's own figure. It starts at -1 so that a balance of 0 would
    // also end the wait.
    net().Login(uid, [&](const UserNetData& account) { serverGold = account.Gold; });
    ASSERT_TRUE(Until([&] { return serverGold >= 0; }));
    EXPECT_EQ(serverGold, 60);
    EXPECT_EQ(net().GetGold(), 60);
}

TEST_F(NetWorkMgrTest, GoodsWithQuotesAndBackslashesComeBackIntactAndSorted) {
    const std::string description = R"(He said "hi" \ C:\dir\new "\u00e9" \\)";
    // The last field is the sort value: 0 puts goods 7 first, and 99 on the next line puts goods 8
    // last.
    server->service().PutGoods({7, "1", "Quote \"cue\"", 5, description, "Shop/goods_7", 10, 0});
    server->service().PutGoods({8, "1", "Last", 5, "x", "Shop/goods_8", 10, 99});
    std::vector<std::string> order;
    RecordEvents(order);
    bool done = false;
    net().GetShopData([&](const Shop& shop) {
        done = true;
        // The two goods added here join the three that a new database already offers.
        EXPECT_EQ(shop.Data.size(), 5u);
    });
    ASSERT_TRUE(Until([&] { return done; }));
    ASSERT_TRUE(net().shop);
    const Shop& shop = *net().shop;
    ASSERT_EQ(shop.Data.size(), 5u);
    EXPECT_EQ(shop.Data.front().id, 7);
    EXPECT_EQ(shop.Data.front().description, description);
    EXPECT_EQ(shop.Data.front().name, "Quote \"cue\"");
    EXPECT_EQ(shop.Data.back().id, 8);
    for (size_t i = 1; i < shop.Data.size(); ++i)
        EXPECT_LE(shop.Data[i - 1].sort, shop.Data[i].sort);
    EXPECT_EQ(shop.GetIconByGoodsID(8), "Shop/goods_8");
    // An unknown goods id gives an empty result, not an empty icon path.
    EXPECT_FALSE(shop.GetIconByGoodsID(404));
    EXPECT_EQ(order, (std::vector<std::string>{"1004"}));
}

TEST_F(NetWorkMgrTest, OrdersComeBackWhileTheLogHidesTheirPersonalDetails) {
    std::string uid = NewAccount();
    bool done = false;
    // Goods 3 cost 5000 points, so 6000 are enough for one exchange.
    net().AddPoint(uid, 6000, [&](int) { done = true; });
    ASSERT_TRUE(Until([&] { return done; }));
    std::vector<std::string> order;
    RecordEvents(order);
    // Quotes and a backslash have to survive the way to the server and back, inside JSON that is
    // itself text.
    const std::string address = R"(Road "7" \ Room 2)";
    std::string reply;
    net().Exchange(uid, 3, "13800001111", "Li Lei", address, [&](const std::string& text) { reply = text; });
    ASSERT_TRUE(Until([&] { return !reply.empty(); }));
    // The text says that the exchange succeeded.
    EXPECT_NE(reply.find("兑换成功"), std::string::npos);
    EXPECT_EQ(Names(Requests().back().form),
              (std::vector<std::string>{"Address", "GoodsID", "PhoneNumber", "UID", "UserName", "Sign"}));
    done = false;
    net().GetOrders(uid, [&](const Order&) { done = true; });
    ASSERT_TRUE(Until([&] { return done; }));
    ASSERT_TRUE(net().order);
    ASSERT_EQ(net().order->Data.size(), 1u);
    EXPECT_EQ(net().order->Data[0].address, address);
    // The goods id was passed as a number but comes back as text.
    EXPECT_EQ(net().order->Data[0].goodsId, "3");
    EXPECT_EQ(net().order->Data[0].uid, uid);
    EXPECT_EQ(order, (std::vector<std::string>{"1005", "1006"}));
    // "Room 2" stands behind the quotes and the backslash, so masking that stopped at an escaped
    // quote would leave it in the log.
    for (const char* secret : {"13800001111", "Li Lei", "Room 2"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
    EXPECT_FALSE(log.Contains(uid));
}

TEST_F(NetWorkMgrTest, ExchangeIsRefusedBefore24HoursBeforeStage100AndWithoutEnoughAllCombos) {
    // An account's age, stage and number of all-combo stages, with the answer and the tip expected
    // for them.
    struct Case {
        double hoursAgo;
        int stage;
        size_t allCombos;
        bool allowed;
        const char* tip;
    };
    // Each refused case misses one condition by a single step (23 hours, stage 99, 89 all-combos)
    // and meets the other two, so the tip must belong to that condition.
    for (Case c : {Case{23, 150, 90, false, NetWorkMgr::RegisterTimeTip},
                   Case{25, 99, 90, false, NetWorkMgr::StageTip},
                   Case{25, 150, 89, false, NetWorkMgr::AllComboTip}, Case{25, 150, 90, true, nullptr}}) {
        // Registers with the clock set back, which makes the account 23 or 25 hours old once the
        // clock is reset.
        engine::Clock::Set(engine::Clock::Now() - engine::TimeSpan::FromHours(c.hoursAgo));
        // With the stored id gone, LoginByLua registers a new account instead of logging in the
        // one from the case before.
        engine::PlayerPrefs::DeleteKey("NetWorkUID");
        bool registered = false;
        net().LoginByLua([&] { registered = true; });
        ASSERT_TRUE(Until([&] { return registered; }));
        engine::Clock::Reset();
        // Changed in the client's copy alone; the backend is not told.
        net().userNetData->CurrentStage = c.stage;
        auto player = std::make_shared<PlayerData>();
        // Marks stages 1 to 89 or 1 to 90, so the number of entries equals the case's count.
        for (int stage = 1; stage <= static_cast<int>(c.allCombos); ++stage)
            player->NormalStarStageAllCombo[stage] = true;
        UserDataMgr::SetPlayerData(player);
        tips.clear();
        std::optional<bool> allowed;
        net().IsUserCanExcange([&](bool a) { allowed = a; });
        ASSERT_TRUE(Until([&] { return allowed.has_value(); }));
        EXPECT_EQ(*allowed, c.allowed) << c.hoursAgo << " " << c.stage << " " << c.allCombos;
        // Exactly one tip on a refusal and none when the exchange is allowed.
        EXPECT_EQ(tips, c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
    }
    EXPECT_EQ(std::string(NetWorkMgr::RegisterTimeTip), "新用户注册24小时后可以兑换商品");
    EXPECT_EQ(std::string(NetWorkMgr::StageTip), "闯关通过100关后可以进行商品兑换");
}

TEST_F(NetWorkMgrTest, TheClientWorksAlikeAgainstABackendOnPostgres) {
    BACKEND_STORE_OR_SKIP(std::string("postgresql"));
    // Replaces the fixture's server. No request callback is passed, so this test looks at results
    // and not at Requests.
    server = std::make_unique<backend::BackendServer>(test::PostgresCluster::Shared()->NewDatabase(), kKey);
    ASSERT_TRUE(server->Start());
    engine::Settings::Set("backendAddress", server->BaseUrl());
    net().baseUrl = server->BaseUrl();

    std::string uid = NewAccount();
    ASSERT_EQ(uid.size(), 32u);
    // No callbacks are given; the test watches the stored total instead.
    net().AddPoint(uid, 6000);
    ASSERT_TRUE(Until([&] { return net().GetPoint() == 6000; }));
    std::optional<int> offered;
    net().GetStageRewordPoint([&](int points) { offered = points; });
    ASSERT_TRUE(Until([&] { return offered.has_value(); }));
    bool received = false;
    net().SetGetStagePoint(*offered, [&] { received = true; });
    ASSERT_TRUE(Until([&] { return received; }));
    bool settled = false;
    net().StageSettlement(12, 30, 0, 0, [&] { settled = true; });
    ASSERT_TRUE(Until([&] { return settled; }));

    bool listed = false;
    // Becomes true just for the three goods of a new database; any other count would let the wait
    // run out.
    net().GetShopData([&](const Shop& shop) { listed = shop.Data.size() == 3; });
    ASSERT_TRUE(Until([&] { return listed; }));
    std::string reply;
    net().Exchange(uid, 3, "13800001111", "Li Lei", "Road 7", [&](const std::string& text) { reply = text; });
    ASSERT_TRUE(Until([&] { return !reply.empty(); }));
    EXPECT_NE(reply.find("兑换成功"), std::string::npos);
    bool ordered = false;
    net().GetOrders(uid, [&](const Order& orders) { ordered = orders.Data.size() == 1; });
    ASSERT_TRUE(Until([&] { return ordered; }));

    bool again = false;
    net().Login(uid, [&](const UserNetData& account) {
        again = true;
        EXPECT_EQ(account.Diamond, 30);
        EXPECT_EQ(account.CurrentStage, 12);
        // The sum of the whole run: 6000 added, the reward received, 5000 spent on goods 3. An
        // offer of 100 would leave 1100.
        EXPECT_EQ(account.TotalPoints, 6000 + *offered - 5000);
    });
    EXPECT_TRUE(Until([&] { return again; }));
    // Failed balance calls ask for the panel, so zero means that none failed on the way.
    EXPECT_EQ(panels, 0);
}

TEST_F(NetWorkMgrTest, PlainHttpToAnotherHostIsRefused) {
    engine::Settings::Set("backendAddress", "http://example.com");
    // The client adds the closing slash, so that endpoint names can simply be appended.
    EXPECT_EQ(net().baseUrl, "http://example.com/");
    bool failed = false;
    net().Login(std::nullopt, {}, [&] { failed = true; });
    // Uses Until because the refusal may be reported at once or in a later frame.
    EXPECT_TRUE(Until([&] { return failed; }));
}

TEST_F(NetWorkMgrTest, TheEmbeddedBackendSharesItsPrivateKeyWithTheClient) {
    engine::Settings::Set("backendAddress", "embedded");
    // No key is configured here, yet the login below works, because the embedded backend makes its
    // own key and the client uses the same one.
    engine::Settings::Set("password", "");
    ASSERT_TRUE(EmbeddedBackend::StartIfConfigured());
    // Stops the backend even when an ASSERT leaves the test early. On the normal path Stop is
    // called a second time here, after the explicit call below.
    struct StopAtEnd {
        ~StopAtEnd() { EmbeddedBackend::Stop(); }
    } stop;
    auto keyFile = folder.Path() / "backend.key";
    struct stat info {};
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    // The mask keeps just the permission bits; 0600 lets the owner read and write and gives others
    // nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The file already exists, so this reads the key in use and does not make a new one.
    std::string key = *BackendKey::LoadOrCreate(keyFile);
    EXPECT_TRUE(BackendKey::IsValid(key));
    ASSERT_EQ(::stat((folder.Path() / "backend.db").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // the account ids are credentials

    EXPECT_EQ(net().baseUrl, EmbeddedBackend::BaseUrl());
    bool done = false;
    net().LoginByLua([&] { done = true; });
    ASSERT_TRUE(Until([&] { return done; }));
    int gold = 0;
    // The server accepts this signed request, which shows that both sides hold the same key.
    net().AddGold(net().userNetData->UID, 40, [&](int v) { gold = v; });
    ASSERT_TRUE(Until([&] { return gold == 40; }));
    EXPECT_FALSE(log.Contains(key));
    EmbeddedBackend::Stop();
    EXPECT_FALSE(EmbeddedBackend::IsRunning());
    // After a stop the address is empty, so a caller cannot go on using a port that is no longer
    // served.
    EXPECT_TRUE(EmbeddedBackend::BaseUrl().empty());
}

TEST(BackendKeyTest, MakesAPrivateKeyOnceAndRepairsABadFile) {
    test::TempDataFolder folder;
    auto file = folder.File("backend.key");
    auto first = BackendKey::LoadOrCreate(file);
    ASSERT_TRUE(first);
    EXPECT_TRUE(BackendKey::IsValid(*first));
    // The second call finds a valid file and returns its key; a new one would make the signatures
    // of the two sides differ.
    EXPECT_EQ(BackendKey::LoadOrCreate(file), first);
    EXPECT_NE(BackendKey::Generate(), *first);

    ::chmod(file.c_str(), 0644);
    // The file was just opened up to 0644. Loading it keeps the key and narrows the mode to 0600
    // again.
    EXPECT_EQ(BackendKey::LoadOrCreate(file), first);
    struct stat info {};
    ::stat(file.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Not a valid key, so the next load writes a new one over it; the load after that has to
    // return the same replacement.
    engine::Files::WriteAllText(file, "short");
    auto replaced = BackendKey::LoadOrCreate(file);
    ASSERT_TRUE(replaced);
    EXPECT_NE(*replaced, *first);
    EXPECT_EQ(BackendKey::LoadOrCreate(file), replaced);
    ::stat(file.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AccountIds, UsableIdsArePrintableAsciiWithoutSpacesAndNotTooLong) {
    for (std::string_view id : {"0123456789abcdef0123456789abcdef", "u1", "lost-account-0001"})
        EXPECT_TRUE(NetWorkMgr::IsUsableAccountId(id)) << id;
    // The limit itself is still allowed; the last check adds one character and is refused.
    std::string longest(NetWorkMgr::MaxAccountIdLength, 'a');
    EXPECT_TRUE(NetWorkMgr::IsUsableAccountId(longest));
    // Empty, a space, a tab, text outside ASCII and a line break: each breaks the rule in its own
    // way.
    for (std::string_view id : {"", "two words", "tab\there", "账户", "new\nline"})
        EXPECT_FALSE(NetWorkMgr::IsUsableAccountId(id)) << id;
    EXPECT_FALSE(NetWorkMgr::IsUsableAccountId(longest + "a"));
}

TEST(LogMasking, HidesIdsAndPersonalDetailsAlsoInsideJsonText) {
    // Keeps the last four characters behind four stars. The number of stars is fixed, so the
    // length of the id does not show.
    EXPECT_EQ(MaskAccountId("0123456789abcdef"), "****cdef");
    // With four characters or fewer the tail would be the whole id, so nothing of it is shown.
    EXPECT_EQ(MaskAccountId("abcd"), "****");
    // Characters, not bytes: no UTF-8 sequence is split.
    EXPECT_EQ(MaskAccountId("账户编号一二三四五"), "****二三四五");
    // Four characters but eight bytes: counting bytes would have shown part of it. The next id has
    // five characters, so its last four appear.
    EXPECT_EQ(MaskAccountId("ab台球"), "****");
    EXPECT_EQ(MaskAccountId("x台球桌面"), "****台球桌面");
    // Data is a text that contains JSON of its own, so the masking has to look inside it to find
    // the nested id, address and phone number.
    std::string masked = MaskReplyForLog(
        R"({"UID":"0123456789abcdef","Data":"[{\"uid\":\"0123456789abcdef\",\"address\":\"Road 1\",\"phoneNumber\":\"138\",\"goodsName\":\"Cue\"}]"})");
    EXPECT_EQ(masked.find("0123456789"), std::string::npos);
    EXPECT_EQ(masked.find("Road 1"), std::string::npos);
    EXPECT_EQ(masked.find("138"), std::string::npos);
    // The goods name is no personal detail and stays readable in the log.
    EXPECT_NE(masked.find("Cue"), std::string::npos);
    // Text that is not JSON has no fields to mask, so just its size is logged: "UID=" and 16
    // characters make 20 bytes.
    EXPECT_EQ(MaskReplyForLog("UID=0123456789abcdef"), "(20 bytes, not JSON)");
}

}  // namespace
