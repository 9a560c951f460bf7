#pragma once
// The economy's widgets and windows on the UI shell: the ad windows and the economy's templates,
// the pre-placed windows, the saved state on a fresh data folder, a frozen clock, and helpers to
// set balances, put a stage in play and stand in for the match controller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ui/ShellFixture.h"
#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/Tools.h"
#include "data/config/LocalData_CueInfo.h"
#include "data/config/LocalData_Item.h"
#include "data/config/LocalData_Ranking.h"
#include "economy/EconomyLinks.h"
#include "economy/templates/EconomyTemplates.h"
#include "engine/core/Clock.h"
#include "engine/text/Format.h"
#include "map/config/LocalData_Map.h"
#include "script/LuaTools.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsSDK.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsWindowsTemplates.h"
#include "stages/config/Stage.h"
#include "stages/config/StageInPlay.h"
#include "support/TempDataFolder.h"
#include "ui/TipsSlot.h"

namespace economytest {

using namespace engine;

inline const DateTime kNow(2024, 3, 9, 10, 0, 0);

class EconomyTest : public shelltest::ShellTest {
  protected:
    EconomyTest() {
        Clock::Set(kNow);
        LocalData_Ranking::Instance().Init();
        LocalData_Map::Instance().Init();
        LocalData_Item::Instance().Init();
        LocalData_CueInfo::Instance().Init();
        UserDataMgr::Load();
        RegisterAdsWindowTemplates();
        PlaceAdsWindows(shell);
        RegisterEconomyTemplates();
        PlaceEconomyWindows(shell);
        GameObject::Create("AnalyticsSDK")->AddComponent<AnalyticsSDK>();
    }
    ~EconomyTest() override {
        StageInPlay::Install(nullptr);
        SingletonBaseRegistry::ResetAll();
        Clock::Reset();
    }

    // A copy of the template under the window container, awake and started.
    template <typename T>
    T* Make(std::string_view path) {
        auto found = Resources::Load<GameObject>(path);
        if (!found) return nullptr;
        GameObject* go = Instantiate(found.get(), shell.windowMgr->windowContainer.Get());
        Frame();
        return go->GetComponent<T>();
    }

    static void SetEnergy(int n) { UserDataMgr::AddPhy(n - UserDataMgr::GetPhy()); }
    static void SetGold(int64_t n) { UserDataMgr::AddGold(n - UserDataMgr::PlayerData()->Gold(), true); }
    static void SetDiamonds(int64_t n) {
        UserDataMgr::AddDiamonds(n - UserDataMgr::PlayerData()->Diamonds());
    }
    static void SetRegretBalls(int n) {
        UserDataMgr::AddRegretBall(n - UserDataMgr::PlayerData()->RegretBall());
    }
    static int RegretBalls() { return UserDataMgr::PlayerData()->RegretBall(); }
    static int64_t Gold() { return UserDataMgr::PlayerData()->Gold(); }
    static int64_t Diamonds() { return UserDataMgr::PlayerData()->Diamonds(); }

    // A stage of that type in play until the test ends.
    void Play(StageType type, int stageID = 7) {
        stage = std::make_shared<::Stage>();
        stage->Type = type;
        stage->StageID = stageID;
        std::shared_ptr<::Stage> held = stage;
        StageInPlay::Install([held] { return StageInPlayInfo{held.get(), "7"}; });
    }

    // Stands in for the match controller: counts restarts and leaves, and holds `bouts` turns.
    void StandInMatch() {
        EconomyMatchLinks links;
        links.ResetStage = [this] { calls.push_back("ResetStage"); };
        links.LeaveStage = [this] { calls.push_back("LeaveStage"); };
        links.BoutCount = [this] { return bouts; };
        EconomyLinks::SetMatch(std::move(links));
    }
    // Records the events named, in order, into calls.
    void Hear(std::initializer_list<GameEvent> events) {
        for (GameEvent event : events)
            EventMgr::Add(event, HandlerKey{this, std::to_string(static_cast<int>(event))},
                          [this, event](const std::any& argument) {
                              std::string name(GameEventName(event));
                              if (auto* regret = std::any_cast<WholeDefine::RegretBallParameter>(&argument))
                                  name += " " + std::to_string(regret->Round) + (regret->Auto ? " auto" : "");
                              calls.push_back(name);
                          });
    }

    // The ad manager with its placements loaded (the preload runs a second after it wakes).
    void StartAds() {
        AdsMgr::Instance();
        Seconds(2);
    }
    // Steps until the rewarded ad on the screen has closed, then lets the windows fade.
    void WatchAd() {
        for (int i = 0; i < 600 && AdsMgr::Instance()->IsRewardADShowing(); ++i)
            Frame();
        Seconds(0.3);
    }

    // The watch-an-ad popups open now, by reward kind.
    std::vector<AdsRewardType> AdOffers() const {
        std::vector<AdsRewardType> kinds;
        for (AdsAddRewardWindow* popup :
             shell.windowMgr->windowContainer->gameObject()->GetComponentsInChildren<AdsAddRewardWindow>())
            kinds.push_back(popup->adsRewardType);
        return kinds;
    }
    static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    test::TempDataFolder dataFolder;
    std::shared_ptr<::Stage> stage;
    std::vector<std::string> calls;
    int bouts = 3;
};

}  // namespace economytest
