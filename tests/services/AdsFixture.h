#pragma once
// Ad tests: the game's own scripts and a fresh data folder, the analytics wrapper, the ad manager
// over the ad network stand-in (whose placements the tests script), a frozen clock and a count of
// the "WatchAD" notifications.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/res/Settings.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/Analytics.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsSDK.h"
#include "support/GameFixture.h"
#include "support/TempDataFolder.h"

namespace adstest {

// Counts "WatchAD" for the whole run: the facade keeps the first mediator of a name for good.
inline int& WatchAdNotifications() {
    static int count = 0;
    return count;
}

class WatchAdCounter : public Velmora::Patterns::Mediator {
  public:
    WatchAdCounter() : Mediator(std::string("AdsTestWatchAdCounter")) {}
    std::vector<std::string> ListNotificationInterests() const override { return {GameMessages::WATCHAD}; }
    void HandleNotification(const Velmora::Interfaces::INotification&) override { ++WatchAdNotifications(); }
};

class AdsTest : public test::GameTest {
  protected:
    AdsTest() {
        engine::Clock::Set(engine::DateTime(2024, 3, 9, 10, 0, 0));
        Velmora::GameModule::GameManager::GetInstance()->RegisterMediator(std::make_shared<WatchAdCounter>());
        WatchAdNotifications() = 0;
        engine::GameObject::Create("AnalyticsSDK")->AddComponent<AnalyticsSDK>();
    }
    ~AdsTest() override {
        // The script environment goes before the data folder it writes to.
        SingletonBaseRegistry::ResetAll();
        engine::Clock::Reset();
    }

    // The code id of a placement setting, and its script.
    static std::string CodeId(std::string_view setting) { return engine::Settings::GetString(setting); }
    static std::string CodeId(RewardPlacement placement) { return CodeId(UnionSDK::Info(placement).setting); }
    static void Script(const std::string& codeId, engine::AdPlacementScript script) {
        engine::AdNetwork::Instance().SetScript(codeId, script);
    }
    static size_t LoadsOf(const std::string& codeId) {
        size_t n = 0;
        for (const auto& slot : engine::AdNetwork::Instance().loadRequests())
            n += slot.codeId == codeId;
        return n;
    }

    // Frames of 1/60 s until `seconds` have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // The manager with every placement loaded and cached (the preload runs 1 s after it wakes).
    AdsMgr& ReadyAds() {
        AdsMgr* ads = AdsMgr::Instance();
        Seconds(2);
        return *ads;
    }
    // Steps until the rewarded ad on the screen has closed (at most 10 s).
    void UntilRewardedClosed() {
        for (int i = 0; i < 600 && AdsMgr::Instance()->IsRewardADShowing(); ++i)
            Frame();
    }

    // "id" or "id label" of every custom event so far.
    static std::vector<std::string> EventIds() {
        std::vector<std::string> ids;
        for (const engine::Json& record : engine::Analytics::Records()) {
            if (record.value("call", "") != "OnEvent") continue;
            std::string id = record.value("id", "");
            if (record.contains("label")) id += " " + record.value("label", "");
            ids.push_back(id);
        }
        return ids;
    }
    static int Count(const std::string& id) {
        int n = 0;
        for (const std::string& each : EventIds())
            n += each == id;
        return n;
    }

    test::TempDataFolder folder;
};

}  // namespace adstest
