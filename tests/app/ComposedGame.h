#pragma once
// The game composed as `billiards` composes it (templates, scenes, hooks, the embedded backend), run
// through start-up into the main scene on a fresh data folder; Restart begins a new run on the same
// folder, as a second start of the program would.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/GameScenes.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "server/EmbeddedBackend.h"
#include "support/GameFixture.h"
#include "support/GuideFiles.h"
#include "support/TempDataFolder.h"

namespace apptest {

class ComposedGame : public test::GameTest {
  protected:
    // Guides are on in the game: the composed game starts past every guide unless a test clears it.
    ComposedGame() {
        test::WriteEveryGuideCompleted(folder.Path());
        ComposeGame();
    }
    ~ComposedGame() override { EmbeddedBackend::Stop(); }

    // Starts the backend and runs start-up until the main scene has been active for a few frames.
    bool Boot() {
        if (!EmbeddedBackend::StartIfConfigured()) return false;
        engine::SceneManager::LoadScene(kLoadingSceneName);
        if (!RunUntil(InMainScene)) return false;
        Frames(3);
        return true;
    }

    // The end of a run (the program saves the preferences as it stops) and a new one; the backend
    // goes on serving.
    void Restart() {
        engine::PlayerPrefs::Save();
        runtime.reset();
        SingletonBaseRegistry::ResetAll();
        engine::PlayerPrefs::Reload();
        runtime = std::make_unique<engine::Runtime>();
        ComposeGame();
    }

    // Steps 1/60 s frames until pred holds; the backend answers on other threads, so the loop also
    // gives them real time. Gives up after limit frames.
    bool RunUntil(const std::function<bool()>& pred, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return pred();
    }
    static bool InMainScene() { return engine::SceneManager::GetActiveScene().name() == kMainSceneName; }

    test::TempDataFolder folder;
};

}  // namespace apptest
