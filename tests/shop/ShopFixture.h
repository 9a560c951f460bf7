#pragma once
// Shop tests: the UI shell on a fresh runtime, the shipped tables, a fresh data folder with a
// player given the starting equipment, the ad manager over the stand-in network, the toasts on the
// screen and a record of the watch-an-ad windows the shop asks for.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "../ui/ShellFixture.h"
#include "core/LocalizationManager.h"
#include "data/config/LocalData_Cue.h"
#include "data/config/LocalData_CueInfo.h"
#include "data/config/LocalData_Item.h"
#include "data/config/LocalData_Ranking.h"
#include "data/config/LocalData_Table.h"
#include "data/config/LocalData_User.h"
#include "engine/core/Clock.h"
#include "engine/sdk/Analytics.h"
#include "map/config/LocalData_Map.h"
#include "script/LuaGameHooks.h"
#include "script/LuaTools.h"
#include "services/ADExchangeService.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsSDK.h"
#include "services/NetWorkHooks.h"
#include "services/ShopItemInfo.h"
#include "support/TempDataFolder.h"
#include "ui/TipsSlot.h"

namespace shoptest {

using namespace shelltest;

class ShopTest : public ShellTest {
  protected:
    ShopTest() {
        Clock::Set(DateTime(2024, 3, 9, 10, 0, 0));
        LocalData_Ranking::Instance().Init();
        LocalData_Map::Instance().Init();
        LocalData_Item::Instance().Init();
        LocalData_Cue::Instance().Init();
        LocalData_CueInfo::Instance().Init();
        LocalData_Table::Instance().Init();
        LocalData_User::Instance().Init();
        UserDataMgr::Load();
        UserDataMgr::InitPlayerData(1, 1, 3, 1);
        GameObject::Create("AnalyticsSDK")->AddComponent<AnalyticsSDK>();
        ADExchangeService().ResetIfNewDay(Clock::Now());
        NetWorkHooks::SetTips([this](const std::string& text) { ui().Tips(text); });
        LuaGameHooks::SetAdsRewardWindow([this](int kind) { adWindows.push_back(kind); });
        EventMgr::Add(GameEvent::BoughtShopItem, HandlerKey{this, "bought"},
                      [this](const std::any& o) { bought.push_back(std::any_cast<ShopItemInfo>(o)); });
    }
    ~ShopTest() override {
        // The script environment goes before the data folder it writes to.
        SingletonBaseRegistry::ResetAll();
        Clock::Reset();
    }

    static LuaTools& Lua() { return LuaTools::Instance(); }
    static int Bag(int itemID) { return Lua().GetItemNumFromBag(itemID); }
    static void Give(int64_t gold, int64_t diamonds) {
        UserDataMgr::AddGold(gold, true);
        UserDataMgr::AddDiamonds(diamonds);
    }
    static void Empty() {
        UserDataMgr::AddGold(-static_cast<int64_t>(UserDataMgr::GetGold()));
        UserDataMgr::AddDiamonds(-static_cast<int64_t>(UserDataMgr::GetDiamonds()));
    }
    static int Count(const std::string& id) {
        int n = 0;
        for (const Json& record : Analytics::Records())
            n += record.value("call", "") == "OnEvent" && record.value("id", "") == id;
        return n;
    }
    // The ad manager with its placements loaded (the preload runs a second after it wakes).
    void StartAds() {
        AdsMgr::Instance();
        Seconds(2);
    }
    void UntilRewardedClosed() {
        for (int i = 0; i < 600 && AdsMgr::Instance()->IsRewardADShowing(); ++i)
            Frame();
    }

    // The texts of the toasts on the screen, oldest first.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (TipsSlot* slot : ui().tipsContainer->gameObject()->GetComponentsInChildren<TipsSlot>())
            texts.push_back(slot->text_content->text());
        return texts;
    }
    void ClearToasts() {
        for (TipsSlot* slot : ui().tipsContainer->gameObject()->GetComponentsInChildren<TipsSlot>())
            DestroyImmediate(slot->gameObject());
    }

    test::TempDataFolder dataFolder;
    std::vector<int> adWindows;
    std::vector<ShopItemInfo> bought;
};

}  // namespace shoptest
