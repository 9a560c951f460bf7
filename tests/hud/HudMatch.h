#pragma once
// The match HUD in the headless match: the real match panel under the canvas, the effects displayer
// on the match controller's object, and what the tests read of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hud/effects/SpecialEffectsDisplayer.h"
#include "hud/panel/GamePanel.h"
#include "map/MapTools.h"
#include "match/config/Bout.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "support/HeadlessMatch.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace hudtest {

class HudMatch : public test::HeadlessMatch {
  protected:
    // Past the panel's second showing (2 s) and AIStageLoadOK (2.5 s).
    static constexpr double kSettled = 2.6;

    HudMatch() { PutStages(StageType::Normal, {OpenTable(), Snookered()}); }

    // Three target balls in the open (stage 9101).
    static std::shared_ptr<::Stage> OpenTable() {
        return MakeStage(9101, StageType::Normal, {{0, -8, 0}, {1, 4, 2}, {2, 6, -3}, {3, 2, 4}});
    }
    // The cue ball behind a crate: no direct shot at the one target ball (stage 9103).
    static std::shared_ptr<::Stage> Snookered() {
        auto stage = MakeStage(9103, StageType::Normal, {{0, -8, 0}, {1, 8, 0}});
        auto crate = std::make_shared<Obstacle>();
        crate->Type = ObstacleType::Cube;
        crate->Scale = {3, 1, 3};
        stage->ObstacleList.emplace();
        stage->ObstacleList->push_back(crate);
        return stage;
    }

    // A fixture stage started as a map node starts it (the node map makes way) and settled: the
    // panel is shown and the turn is the player's.
    bool Play(StageType type = StageType::Normal, int id = 9101) {
        MapTools::SetMapShown(false);
        if (!StartStage(type, id)) return false;
        RunSeconds(kSettled);
        return true;
    }

    // Back to the map: the result handed over, the stage cleared, the panel faded out.
    void Leave() {
        Game().QuitGame();
        RunSeconds(0.3);
    }

    GamePanel& Panel() const {
        GamePanel* panel = GamePanel::Current();
        EXPECT_NE(panel, nullptr) << "the canvas has no match panel";
        return *panel;
    }
    SpecialEffectsDisplayer& Effects() const {
        auto* effects = Game().GetComponent<SpecialEffectsDisplayer>();
        EXPECT_NE(effects, nullptr) << "the match controller carries no effects displayer";
        return *effects;
    }

    // A turn record with that combo, as the controller keeps it during a shot.
    void PushBout(int combo) {
        auto bout = std::make_shared<Bout>();
        bout->Combo = combo;
        Game().BoutList.push_back(bout);
    }

    // The watch-an-ad popups open under the window container.
    std::vector<AdsRewardType> AdWindows() const {
        std::vector<AdsRewardType> kinds;
        WindowMgr* windows = WindowMgr::Instance();
        if (!windows || !windows->windowContainer) return kinds;
        for (engine::Transform* child : windows->windowContainer->children())
            if (auto* window = child->gameObject()->GetComponent<AdsAddRewardWindow>())
                kinds.push_back(window->adsRewardType);
        return kinds;
    }

    // When each play of a clip began (scaled game time).
    std::vector<double> Plays(std::string_view clip) const {
        std::vector<double> times;
        if (auto* silent = engine::AudioSystem::Current().silent())
            for (const auto& record : silent->Find(engine::AudioEventKind::Play, clip))
                times.push_back(record.time);
        return times;
    }

    static double Clock() { return engine::Time::timeAsDouble(); }
};

}  // namespace hudtest
