#pragma once
// The towns over small fixture tables on the economy's shell (wallet, top-up and ad windows, toasts)
// with a frozen clock that the tests move, and a journal of the town bus events.
//
// Towns: "1" (4 slots, slot 3 locked, starting block "10", won with building "7"), "2" (2 slots,
// no starting block, building "8"), "3" (3 slots, slot 0 locked, starting block "11", building "9").
// Blocks: "10" (cost 100, 3 levels at 1.5, 2.5 and 4 gold/s; level 2 after a 7200 s cooldown,
// level 3 at once), "11" (cost 200, 2 levels at 0.5 and 1 gold/s; picture rows at 5, 15, 30, 50),
// both unlocked by node "5"; "12" (for diamonds, its price "5" also a node uid), "13" (40 diamonds).
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "../economy/EconomyFixture.h"
#include "core/EventMgr.h"
#include "core/framework/GameModule.h"
#include "economy/windows/BuyGoldWindow.h"
#include "engine/core/Clock.h"
#include "support/AssetOverlay.h"
#include "towns/model/SlotDAL.h"
#include "towns/model/TownVOs.h"
#include "towns/services/TownUnlockServices.h"

namespace townstest {

using namespace engine;

class TownTest : public economytest::EconomyTest {
  protected:
    TownTest() {
        assets.Put("Json/Town/Towns.json", R"({"root":{"towns":[
            {"id":"1","name":"Harbour","slot":4,"blockID":"10"},
            {"id":"2","name":"Maple","slot":2,"blockID":"0"},
            {"id":"3","name":"Star","slot":3,"blockID":"11"}]}})");
        assets.Put("Json/Town/KickWinUnlockTowns.json", R"({"root":{"towns":[
            {"townID":"1","buildingID":"7","tip":"win building 7"},
            {"townID":"2","buildingID":"8","tip":"win building 8"},
            {"townID":"3","buildingID":"9","tip":"win building 9"}]}})");
        assets.Put("Json/Town/LockedBlockSlot.json", R"({"root":{"locked":[
            {"id":"1","townID":"1","slotPos":3},{"id":"2","townID":"3","slotPos":0}]}})");
        assets.Put("Json/Town/Blocks.json", R"({"root":{"blocks":[
            {"id":"10","name":"Bakery","iconName":"b10","cost":100,"unlockType":"1","unlockArgs":"5"},
            {"id":"11","name":"Florist","iconName":"b11","cost":200,"unlockType":"1","unlockArgs":"5"},
            {"id":"12","name":"Cafe","iconName":"b12","cost":300,"unlockType":"2","unlockArgs":"5"},
            {"id":"13","name":"Bank","iconName":"b13","cost":50,"unlockType":"2","unlockArgs":"40"}]}})");
        assets.Put("Json/Town/BlockLevel.json", R"({"root":{"levels":[
            {"id":"1","buidingID":"11","level":5,"icon":"b11_5","cd":600},
            {"id":"2","buidingID":"11","level":15,"icon":"b11_15","cd":600},
            {"id":"3","buidingID":"10","level":2,"icon":"b10_2","cd":7200},
            {"id":"4","buidingID":"11","level":30,"icon":"b11_30","cd":600},
            {"id":"5","buidingID":"11","level":50,"icon":"b11_50","cd":600}]}})");
        assets.Put("Json/Town/BlockLevelProduce.json", R"({"root":{"blocks":[
            {"blockID":"10","blockLevel":"1","produceType":"1","produce":"1.5","cost":"400"},
            {"blockID":"10","blockLevel":"2","produceType":"1","produce":"2.5","cost":"800"},
            {"blockID":"10","blockLevel":"3","produceType":"1","produce":"4","cost":"0"},
            {"blockID":"11","blockLevel":"1","produceType":"1","produce":"0.5","cost":"100"},
            {"blockID":"11","blockLevel":"2","produceType":"1","produce":"1","cost":"0"},
            {"blockID":"12","blockLevel":"1","produceType":"1","produce":"1","cost":"0"},
            {"blockID":"13","blockLevel":"1","produceType":"1","produce":"2","cost":"0"}]}})");
    }
    ~TownTest() override {
        auto facade = Velmora::GameModule::GameManager::GetInstance();
        facade->RemoveMediator(KickWinUnlockTownsService::NAME);
        facade->RemoveMediator(StageFinishUnlockBlockService::NAME);
    }

    // The text of a saved file ("" when there is none).
    std::string Saved(const std::string& name) const {
        std::ifstream in(dataFolder.File(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Writes the town events into calls as "<event> <town>/<slot> L<level>" (slots), "<event> <id>"
    // (towns and blocks); check runs inside each handler.
    void HearTowns(std::function<void(GameEvent, const std::any&)> check = nullptr) {
        for (GameEvent event :
             {GameEvent::BlockBuilded, GameEvent::BlockUpgrad, GameEvent::SlotUnlocked, GameEvent::EnterCD,
              GameEvent::ExitCD, GameEvent::UpdateCD, GameEvent::BlockUnlocked, GameEvent::StoreClaimed,
              GameEvent::StoreGrow, GameEvent::TownUnlocked})
            EventMgr::Add(event, HandlerKey{this, std::to_string(static_cast<int>(event))},
                          [this, event, check](const std::any& payload) {
                              std::string line(GameEventName(event));
                              if (const auto* slot = std::any_cast<SlotVO>(&payload)) {
                                  line += " " + slot->townID + "/" + std::to_string(slot->slotPos);
                                  if (slot->slotInfoData)
                                      line += " L" + std::to_string(slot->slotInfoData->blockLevel);
                              } else if (const auto* town = std::any_cast<TownVO>(&payload)) {
                                  line += " " + town->townID;
                              } else if (const auto* block = std::any_cast<BlockVO>(&payload)) {
                                  line += " " + block->blockID;
                              }
                              calls.push_back(line);
                              if (check) check(event, payload);
                          });
    }

    static void Advance(double seconds) { Clock::Advance(TimeSpan::FromSeconds(seconds)); }
    static void Send(const std::string& name, const std::string& uid) {
        Velmora::GameModule::GameManager::GetInstance()->SendNotification(name, uid);
    }
    size_t GoldWindows() const {
        return shell.windowMgr->windowContainer->gameObject()
            ->GetComponentsInChildren<BuyGoldWindow>()
            .size();
    }

    test::AssetOverlay assets;
};

}  // namespace townstest
