// The game's start-up through its two scenes, against the real embedded backend on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "ComposedGame.h"
#include "app/GameScenes.h"
#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "data/GameProcessService.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Ranking.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/net/HttpServer.h"
#include "engine/net/Reachability.h"
#include "engine/res/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "map/model/GameDataModel.h"
#include "match/GameCtl.h"
#include "match/MatchTableState.h"
#include "protocol/BackendKey.h"
#include "server/BackendServer.h"
#include "server/EmbeddedBackend.h"
#include "services/AttributionMgr.h"
#include "services/NetWorkMgr.h"
#include "services/NoWifi.h"
#include "stages/config/LocalData_Stage.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"
#include "ui/Loading.h"

namespace {

class Startup : public apptest::ComposedGame {
  protected:
    Startup() {
        EventMgr::Add(GameEvent::PlayerInfoInitFinish, {this, "count"}, [this](const std::any&) {
            // What the first load saw: the configuration is read before the saved state.
            if (++initFinished == 1) {
                rankingAtFirstLoad = LocalData_Ranking::Instance().GetProductionRankingList().size();
                stagesAtFirstLoad = LocalData_Stage::Instance().NormalMaxStage();
            }
        });
        AttributionMgr::SetBuiltListener([this](AttributionEvent type, const std::string& text) {
            attribution.push_back(std::to_string(static_cast<int>(type)) + " " + text);
        });
        RecordProgress();
    }
    // The bar's value at the end of every frame, before a scene change of that frame.
    void RecordProgress() {
        runtime->AddHook(engine::FramePhase::EndOfFrame, [this] {
            if (auto* loading = FindLoading()) progress.push_back(loading->currProgress);
        });
    }
    ~Startup() override {
        AttributionMgr::SetBuiltListener({});
        engine::Reachability::ClearMode();
    }

    static Loading* FindLoading() {
        auto* screen = engine::GameObject::Find("StartGameLoading");
        return screen ? screen->GetComponent<Loading>() : nullptr;
    }
    static NoWifi* Panel() {
        auto* canvas = engine::GameObject::Find("Canvas");
        return canvas ? canvas->GetComponentInChildren<NoWifi>() : nullptr;
    }
    // The panel's button, once the panel has started and listens to it.
    void TapRetry() {
        Frames(2);
        ASSERT_NE(Panel(), nullptr);
        Panel()->btnRestartGame->onClick.Invoke();
    }
    void Restart() {
        ComposedGame::Restart();
        RecordProgress();
        progress.clear();
        initFinished = 0;
    }

    std::vector<float> progress;
    int initFinished = 0;
    size_t rankingAtFirstLoad = 0;
    int stagesAtFirstLoad = 0;
    std::vector<std::string> attribution;
};

TEST_F(Startup, AFreshPlayerIsCreatedTheBarClimbsByOnesAndTheNextRunLogsIn) {
    ASSERT_TRUE(EmbeddedBackend::StartIfConfigured());
    test::LogCapture log;
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(RunUntil(InMainScene));
    Frames(3);

    std::string uid = engine::PlayerPrefs::GetString(NetWorkMgr::NetWorkUIDKey);
    ASSERT_EQ(uid.size(), 32u);
    bool created = false;
    for (auto& [level, line] : log.lines) {
        EXPECT_EQ(line.find(uid), std::string::npos) << "the account id must be masked: " << line;
        if (line.rfind("创建新用户成功", 0) == 0) created = true;
    }
    EXPECT_TRUE(created);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("UserData_1.0"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("PlayerData_1.0"));
    EXPECT_EQ(initFinished, 2);

    // The bar never jumps or goes back, and shows 100 before the main scene. It reads the load's
    // progress again only once it has caught up, standing still that frame: the load (three frames
    // to 0.9) is ahead of it all the way, so once moving it stands still exactly once, at the
    // progress it read first, and then climbs to 100.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100.0f);
    for (size_t i = 1; i < progress.size(); ++i) {
        float step = progress[i] - progress[i - 1];
        EXPECT_TRUE(step == 0.0f || step == 1.0f) << "frame " << i;
    }
    size_t firstMove = 0;
    while (firstMove < progress.size() && progress[firstMove] == 0)
        ++firstMove;
    std::vector<float> pauses;
    for (size_t i = firstMove + 1; i < progress.size(); ++i)
        if (progress[i] == progress[i - 1]) pauses.push_back(progress[i]);
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_GT(pauses[0], 0.0f);
    EXPECT_LT(pauses[0], 90.0f);

    // The configuration was read before the first load of the saved state: the new player stands
    // at the end of the production ranking.
    EXPECT_GT(rankingAtFirstLoad, 0u);
    EXPECT_GT(stagesAtFirstLoad, 0);
    const auto& player = UserDataMgr::PlayerData();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->ProductionRankingIndex, static_cast<int>(rankingAtFirstLoad) + 1);
    // The starting equipment of a save no wizard set up: cue 1, table 1, room 3, cloth 1.
    EXPECT_TRUE(player->Init);
    EXPECT_EQ(player->HaveCueSet, std::vector<int>{1});
    EXPECT_EQ(player->HaveTableSet, std::vector<int>{1});
    EXPECT_EQ(player->NowTableID, 1);
    EXPECT_EQ(player->HaveFieldSet, std::vector<int>{3});
    EXPECT_EQ(player->NowFieldID, 3);
    EXPECT_EQ(player->HaveTainiSet, std::vector<int>{1});
    EXPECT_EQ(player->NowTainiID, 1);
    // The loading scene's attribution event, then the main scene's login.
    EXPECT_EQ(attribution, (std::vector<std::string>{"29 {}", "0 {}"}));
    // The error console (from the loading scene) collects the log but is not drawn without
    // --console; the debug component stands in the main scene.
    auto* console = engine::GameObject::Find("ErrorConsole");
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->GetComponent<ErrorConsole>(), nullptr);
    EXPECT_FALSE(console->GetComponent<ErrorConsole>()->Log);
    auto* debug = engine::GameObject::Find("DebugMgr");
    ASSERT_NE(debug, nullptr);
    EXPECT_NE(debug->GetComponent<DebugMgr>(), nullptr);

    auto* silent = engine::AudioSystem::Current().silent();
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->Find(engine::AudioEventKind::Play, "bgm_lobby").size(), 1u);

    // The match controller answers what the table asks of the match, and holds its containers.
    GameCtl* match = GameCtl::Instance();
    ASSERT_NE(match, nullptr);
    EXPECT_NE(dynamic_cast<const MatchTableState*>(&TableMatchState::Get()), nullptr);
    EXPECT_TRUE(match->ballContainer && match->ballFollowContainer && match->obstacleContainer);
    EXPECT_TRUE(match->cueCtl && match->aimLineCtl && match->targetBallLineCtl);
    EXPECT_EQ(TableMatchState::Get().GetCueCtl(), match->cueCtl.Get());

    // The progression model is up on the UI root and answers the title conditions.
    ASSERT_NE(GameDataModel::Instance(), nullptr);
    EXPECT_EQ(GameDataModel::Instance()->gameObject()->name(), "Canvas");
    EXPECT_TRUE(GameDataModel::Instance()->_nodesModel->IsActive("1"));
    EXPECT_EQ(GameProcessService().ProcessData(GameProcessService::PlayerLevel, 0), 1);
    Velmora::GameModule::GameManager::GetInstance()->SendNotification(GameMessages::NORMALSTAGEWIN,
                                                                      std::string("1"));

    Restart();
    test::LogCapture second;
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(RunUntil(InMainScene));
    bool loggedIn = false;
    for (auto& [level, line] : second.lines)
        loggedIn |= line.rfind("登陆成功", 0) == 0;
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(engine::PlayerPrefs::GetString(NetWorkMgr::NetWorkUIDKey), uid);
    // The next run restores the chain from the player's files.
    ASSERT_NE(GameDataModel::Instance(), nullptr);
    EXPECT_TRUE(GameDataModel::Instance()->_nodesModel->IsFinished("1"));
    EXPECT_TRUE(GameDataModel::Instance()->_nodesModel->IsActive("2"));
}

TEST_F(Startup, ASecondSuccessfulLoginStartsNoSecondLoad) {
    ASSERT_TRUE(EmbeddedBackend::StartIfConfigured());
    engine::Reachability::SetMode(engine::ReachabilityMode::NotReachable);
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(RunUntil([] { return Panel() != nullptr; }, 10));
    engine::Reachability::SetMode(engine::ReachabilityMode::Reachable);
    Frames(2);
    // A double tap: two logins, two success replies.
    Panel()->btnRestartGame->onClick.Invoke();
    Panel()->btnRestartGame->onClick.Invoke();
    ASSERT_TRUE(RunUntil(InMainScene));
    Frames(3);
    EXPECT_EQ(initFinished, 2);  // the loading routine's load and the main scene's
    EXPECT_EQ(attribution, (std::vector<std::string>{"29 {}", "0 {}"}));
}

TEST_F(Startup, WithoutANetworkThePanelWaitsAndItsButtonRetriesOnceTheNetworkIsBack) {
    ASSERT_TRUE(EmbeddedBackend::StartIfConfigured());
    engine::Reachability::SetMode(engine::ReachabilityMode::NotReachable);
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(RunUntil([] { return Panel() != nullptr; }, 10));
    TapRetry();
    Frames(30);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(NetWorkMgr::NetWorkUIDKey));
    EXPECT_NE(Panel(), nullptr);

    engine::Reachability::SetMode(engine::ReachabilityMode::Reachable);
    TapRetry();
    ASSERT_TRUE(RunUntil(InMainScene));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(NetWorkMgr::NetWorkUIDKey));
}

TEST_F(Startup, ALoginToAClosedPortShowsThePanelAndItsRetrySucceedsOnceTheBackendIsUp) {
    // A port that was free a moment ago and has nobody listening now.
    int port = 0;
    {
        engine::HttpServer probe;
        ASSERT_TRUE(probe.Start(0));
        port = probe.port();
        probe.Stop();
    }
    std::string key = BackendKey::Generate();
    engine::Settings::Set("backendAddress", "http://127.0.0.1:" + std::to_string(port) + "/");
    engine::Settings::Set("password", key);
    engine::Settings::Set("requestTimeoutSeconds", 2.0);
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(RunUntil([] { return Panel() != nullptr; }));

    backend::BackendServer server((folder.Path() / "other.db").string(), key);
    ASSERT_TRUE(server.Start(port));
    TapRetry();
    ASSERT_TRUE(RunUntil(InMainScene));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(NetWorkMgr::NetWorkUIDKey));
    server.Stop();
}

// The backend no longer knows the account (its database emptied, or the stored id changed): every
// saved file goes into a backup folder before the clearing, and the game registers again.
TEST_F(Startup, AnUnknownAccountKeepsEverySaveInABackupAndRegistersAgain) {
    enum class Loss { EmptiedDatabase, ChangedId };
    for (Loss loss : {Loss::EmptiedDatabase, Loss::ChangedId}) {
        SCOPED_TRACE(loss == Loss::EmptiedDatabase ? "emptied backend.db" : "changed NetWorkUID");
        std::filesystem::remove_all(folder.Path() / "Backups");
        engine::PlayerPrefs::DeleteAll();
        ASSERT_TRUE(EmbeddedBackend::StartIfConfigured());
        engine::SceneManager::LoadScene(kLoadingSceneName);
        ASSERT_TRUE(RunUntil(InMainScene));
        auto nodes = folder.Path() / "Datas" / "UserNodeDataPath.json";
        std::filesystem::create_directories(nodes.parent_path());
        ASSERT_TRUE(engine::Files::WriteAllText(nodes, "[1,2,3]\n", true));
        engine::PlayerPrefs::Save();
        std::string oldId = engine::PlayerPrefs::GetString(NetWorkMgr::NetWorkUIDKey);
        std::string oldPrefs = *engine::Files::ReadAllText(folder.Path() / "prefs.json");

        if (loss == Loss::EmptiedDatabase) {
            EmbeddedBackend::Stop();
            for (const char* name : {"backend.db-wal", "backend.db-shm"})
                std::filesystem::remove(folder.Path() / name);
            std::filesystem::resize_file(folder.Path() / "backend.db", 0);
            ASSERT_TRUE(EmbeddedBackend::StartIfConfigured());
        } else {
            std::string other = oldId;
            std::reverse(other.begin(), other.end());
            engine::PlayerPrefs::SetString(NetWorkMgr::NetWorkUIDKey, other);
            engine::PlayerPrefs::Save();
            oldPrefs = *engine::Files::ReadAllText(folder.Path() / "prefs.json");
        }
        Restart();
        engine::SceneManager::LoadScene(kLoadingSceneName);
        ASSERT_TRUE(RunUntil(InMainScene));

        std::string newId = engine::PlayerPrefs::GetString(NetWorkMgr::NetWorkUIDKey);
        EXPECT_EQ(newId.size(), 32u);
        EXPECT_NE(newId, oldId);
        ASSERT_TRUE(std::filesystem::is_directory(folder.Path() / "Backups"));
        auto backup = *std::filesystem::directory_iterator(folder.Path() / "Backups");
        EXPECT_EQ(engine::Files::ReadAllText(backup.path() / "Datas" / "UserNodeDataPath.json"), "[1,2,3]\n");
        EXPECT_EQ(engine::Files::ReadAllText(backup.path() / "prefs.json"), oldPrefs);
        EXPECT_FALSE(engine::Files::Exists(nodes));
        Restart();
        EmbeddedBackend::Stop();
    }
}

// When no backup folder can be made, the saves stay as they are and the id the backend no longer knows
// is kept under a renamed key rather than overwritten by the new account's.
TEST_F(Startup, AnUnknownAccountWithoutABackupFolderKeepsTheOldIdAside) {
    ASSERT_TRUE(EmbeddedBackend::StartIfConfigured());
    const std::string unknown = "0123456789abcdef0123456789abcdef";
    engine::PlayerPrefs::SetString(NetWorkMgr::NetWorkUIDKey, unknown);
    engine::PlayerPrefs::Save();
    std::ofstream(folder.Path() / "Backups") << "a file where the backup folder would go";
    Restart();
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(RunUntil(InMainScene));

    std::string newId = engine::PlayerPrefs::GetString(NetWorkMgr::NetWorkUIDKey);
    EXPECT_EQ(newId.size(), 32u);
    EXPECT_NE(newId, unknown);
    auto prefs = *engine::ParseJson(*engine::Files::ReadAllText(folder.Path() / "prefs.json"));
    std::vector<std::string> aside;
    for (auto it = prefs.begin(); it != prefs.end(); ++it)
        if (it.key().starts_with("NetWorkUID.unreadable-")) aside.push_back(it.value());
    EXPECT_EQ(aside, std::vector<std::string>{unknown});
    EmbeddedBackend::Stop();
}

// A stored id that cannot be an account id is set aside once; the new account's id is kept, and the
// saves stay where they are.
TEST_F(Startup, AnUnusableSavedIdRegistersOnceAndIsKeptAside) {
    ASSERT_TRUE(EmbeddedBackend::StartIfConfigured());
    auto nodes = folder.Path() / "Datas" / "UserNodeDataPath.json";
    struct Case {
        std::function<void()> store;
        std::string keptAside;
    };
    const std::string tooLong(10000, 'a');
    const Case cases[] = {
        {[] { engine::PlayerPrefs::SetString(NetWorkMgr::NetWorkUIDKey, ""); }, ""},
        {[] { engine::PlayerPrefs::SetInt(NetWorkMgr::NetWorkUIDKey, 42); }, "42"},
        {[&] { engine::PlayerPrefs::SetString(NetWorkMgr::NetWorkUIDKey, tooLong); }, tooLong},
        {[] { engine::PlayerPrefs::SetString(NetWorkMgr::NetWorkUIDKey, "two words"); }, "two words"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keptAside.substr(0, 20));
        engine::PlayerPrefs::DeleteAll();
        c.store();
        engine::PlayerPrefs::Save();
        std::filesystem::create_directories(nodes.parent_path());
        ASSERT_TRUE(engine::Files::WriteAllText(nodes, "[7]\n", true));
        std::vector<std::string> ids;
        for (int run = 0; run < 2; ++run) {
            Restart();
            engine::SceneManager::LoadScene(kLoadingSceneName);
            ASSERT_TRUE(RunUntil(InMainScene));
            ids.push_back(engine::PlayerPrefs::GetString(NetWorkMgr::NetWorkUIDKey));
        }
        EXPECT_EQ(ids[0].size(), 32u);
        EXPECT_EQ(ids[1], ids[0]) << "the new account's id was stored and is used at the next start";
        EXPECT_EQ(engine::Files::ReadAllText(nodes), "[7]\n");
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Backups"));
        auto prefs = *engine::ParseJson(*engine::Files::ReadAllText(folder.Path() / "prefs.json"));
        std::vector<std::string> aside;
        for (auto it = prefs.begin(); it != prefs.end(); ++it)
            if (it.key().starts_with("NetWorkUID.unreadable-")) aside.push_back(it.value());
        EXPECT_EQ(aside, std::vector<std::string>{c.keptAside});
    }
}

}  // namespace
