// The game's start-up through its two scenes, against the real embedded backend on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ComposedGame.h"
#include "app/GameScenes.h"
#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "data/GameProcessService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpServer.h"
#include "engine/net/Reachability.h"
#include "engine/res/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "map/model/GameDataModel.h"
#include "match/GameCtl.h"
#include "protocol/BackendKey.h"
#include "server/BackendServer.h"
#include "server/EmbeddedBackend.h"
#include "services/NetWorkMgr.h"
#include "services/NoWifi.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"
#include "ui/Loading.h"

namespace {

class Startup : public apptest::ComposedGame {
  protected:
    Startup() {
        EventMgr::Add(GameEvent::PlayerInfoInitFinish, {this, "count"},
                      [this](const std::any&) { ++initFinished; });
        RecordProgress();
    }
    // The bar's value at the end of every frame, before a scene change of that frame.
    void RecordProgress() {
        runtime->AddHook(engine::FramePhase::EndOfFrame, [this] {
            if (auto* loading = FindLoading()) progress.push_back(loading->currProgress);
        });
    }
    ~Startup() override { engine::Reachability::ClearMode(); }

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

    // The bar never jumps or goes back, and shows 100 before the main scene.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100.0f);
    for (size_t i = 1; i < progress.size(); ++i) {
        float step = progress[i] - progress[i - 1];
        EXPECT_TRUE(step == 0.0f || step == 1.0f) << "frame " << i;
    }
    size_t firstMove = 0;
    while (firstMove < progress.size() && progress[firstMove] == 0)
        ++firstMove;
    for (size_t i = firstMove + 1; i < progress.size(); ++i)
        EXPECT_EQ(progress[i] - progress[i - 1], 1.0f);

    auto* silent = engine::AudioSystem::Current().silent();
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->Find(engine::AudioEventKind::Play, "bgm_lobby").size(), 1u);

    // The match controller answers what the table asks of the match, and holds its containers.
    GameCtl* match = GameCtl::Instance();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(&TableMatchState::Get(), static_cast<const TableMatchState*>(match));
    EXPECT_TRUE(match->ballContainer && match->ballFollowContainer && match->obstacleContainer);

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

}  // namespace
