#pragma once
// Player state store tests: a fresh data folder, the game's own wallet scripts, the shipped ranking,
// map and item tables, a frozen clock, and a journal of every game event raised (but the bag
// announcements of the wallet scripts) with its argument, and of the store's attribution events.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/EventMgr.h"
#include "core/SingletonBase.h"
#include "data/PlayerData.h"
#include "data/StoreAttribution.h"
#include "data/UserData.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Item.h"
#include "data/config/LocalData_Ranking.h"
#include "data/config/LocalData_User.h"
#include "engine/core/Clock.h"
#include "engine/json/JsonSerialize.h"
#include "engine/storage/PlayerPrefs.h"
#include "map/config/LocalData_Map.h"
#include "script/LuaTools.h"
#include "support/GameFixture.h"
#include "support/TempDataFolder.h"

namespace test {

class StoreTest : public GameTest {
  protected:
    StoreTest() {
        engine::Clock::SetOffsetMinutes(480);
        engine::Clock::Set(engine::DateTime(2024, 3, 9, 10, 0, 0));
        InitConfiguration();
        JournalAttribution();
        for (int value = 0; value <= 240; ++value) {
            auto event = static_cast<GameEvent>(value);
            if (event == GameEvent::KnapsackAddItem || event == GameEvent::KnapsackRemoveItem) continue;
            EventMgr::Add(event, engine::HandlerKey{this, "journal"},
                          [this, event](const std::any& argument) {
                              NoteSave();
                              events.push_back(Describe(event, argument));
                          });
        }
    }
    ~StoreTest() override {
        // The script environment goes before the data folder it writes to.
        SingletonBaseRegistry::ResetAll();
        engine::Clock::Reset();
    }

    static std::string Describe(GameEvent event, const std::any& argument) {
        std::string text(GameEventName(event));
        if (!argument.has_value()) return text;
        if (const int* i = std::any_cast<int>(&argument)) return text + " int " + std::to_string(*i);
        if (const int64_t* l = std::any_cast<int64_t>(&argument)) return text + " long " + std::to_string(*l);
        if (const UIType* u = std::any_cast<UIType>(&argument))
            return text + " UIType " + std::to_string(static_cast<int>(*u));
        if (const OperateType* o = std::any_cast<OperateType>(&argument))
            return text + " OperateType " + std::to_string(static_cast<int>(*o));
        return text + " (other argument)";
    }

    static void InitConfiguration() {
        LocalData_Ranking::Instance().Init();
        LocalData_Map::Instance().Init();
        LocalData_Item::Instance().Init();
    }

    // The store's attribution events join the journal as "attribution <event> <id>".
    void JournalAttribution() {
        StoreAttribution::SetSink([this](StoreAttributionEvent event, const std::string& id) {
            static constexpr const char* names[] = {"GetCup", "BuyTable", "SetTable", "AddField", "SetField"};
            NoteSave();
            events.push_back(std::string("attribution ") + names[static_cast<int>(event)] + " " + id);
        });
    }

    // A new run over an emptied preferences store: new wallet, new player, loaded.
    void FreshPlayer() {
        SingletonBaseRegistry::ResetAll();
        JournalAttribution();
        engine::PlayerPrefs::DeleteAll();
        LocalData_User::Default_HP = 5;
        InitConfiguration();
        LoadFresh();
    }

    // One operation from the new player: the events it raises, in order, with "save" where the player
    // record was written before the next event (or at the end); then its check, on the record in memory
    // and on the record as saved last.
    struct Case {
        const char* name;
        std::function<void(PlayerData&)> setUp;  // may be empty
        std::function<void()> act;
        std::vector<std::string> timeline;
        std::function<void(PlayerData&)> check;  // may be empty
    };
    void RunCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            FreshPlayer();
            if (c.setUp) c.setUp(Player());
            engine::PlayerPrefs::DeleteKey(UserDataMgr::PlayerDataKey());
            lastSaved.reset();
            tracingSaves = true;
            c.act();
            NoteSave();
            tracingSaves = false;
            if (lastSaved) engine::PlayerPrefs::SetString(UserDataMgr::PlayerDataKey(), *lastSaved);
            EXPECT_EQ(events, c.timeline);
            if (!c.check) continue;
            c.check(Player());
            if (!lastSaved) continue;
            SCOPED_TRACE("as saved");
            auto saved = engine::TryFromJson<PlayerData>(*lastSaved);
            ASSERT_TRUE(saved.value) << saved.error;
            c.check(*saved.value);
        }
    }
    // While a case runs: a written player record becomes a "save" entry and is taken out of the
    // store, so that the next write shows again.
    void NoteSave() {
        if (!tracingSaves || !engine::PlayerPrefs::HasKey(UserDataMgr::PlayerDataKey())) return;
        events.push_back("save");
        lastSaved = SavedPlayer();
        engine::PlayerPrefs::DeleteKey(UserDataMgr::PlayerDataKey());
    }

    // Loads the store and forgets the events of the load.
    void LoadFresh() {
        UserDataMgr::Load();
        events.clear();
    }
    PlayerData& Player() { return *UserDataMgr::PlayerData(); }
    static std::string Saved(const std::string& key) { return engine::PlayerPrefs::GetString(key); }
    static std::string SavedPlayer() { return Saved(UserDataMgr::PlayerDataKey()); }

    // Sets a bag item of the wallet scripts to count.
    static void SetBag(int itemID, int count) {
        LuaTools& lua = LuaTools::Instance();
        lua.AddBagItem(itemID, static_cast<int64_t>(count) - lua.GetItemNumFromBag(itemID));
    }

    TempDataFolder folder;
    std::vector<std::string> events;
    bool tracingSaves = false;
    std::optional<std::string> lastSaved;
};

}  // namespace test
