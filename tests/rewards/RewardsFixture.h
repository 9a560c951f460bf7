#pragma once
// The node map's shell (maptest::MapTest) with the quest and login parts of the game, and small quest
// tables of its own: quests 31 and 12 count stage ends (conditions 3 and 1), quest 7 log-ins,
// quest 9 login rewards; their points add up to 120; chests at 20, 50 and 100 points.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "core/framework/GameModule.h"
#include "map/MapFixture.h"
#include "rewards/login/LoginTemplates.h"
#include "rewards/quests/QuestFactory.h"
#include "rewards/quests/QuestService.h"
#include "rewards/quests/QuestStrategy.h"
#include "rewards/quests/QuestTemplates.h"
#include "rewards/quests/QuestVO.h"
#include "script/LuaTools.h"
#include "support/AssetOverlay.h"

namespace rewardstest {

inline constexpr const char* kQuests = R"({"root": {"quests": [
  {"id": "31", "type": 5, "name": "完成关卡", "desc": "quest_desc_stage_end", "conditionAmount": 3, "questPoint": 30, "bonusItem": 100, "BonusAmount": 500},
  {"id": "12", "type": 5, "name": "再完成关卡", "desc": "quest_desc_stage_end", "conditionAmount": 1, "questPoint": 20, "bonusItem": 200, "BonusAmount": 5},
  {"id": "7", "type": 1, "name": "每日登录", "desc": "quest_desc_login", "conditionAmount": 1, "questPoint": 60, "bonusItem": 100, "BonusAmount": 100},
  {"id": "9", "type": 2, "name": "领取签到奖励", "desc": "quest_desc_sign", "conditionAmount": 1, "questPoint": 10, "bonusItem": 1000, "BonusAmount": 1}
]}})";

inline constexpr const char* kChests = R"({"root": {"questPointBonus": [
  {"id": "1", "questPoint": 20, "BonusItem": "100", "BonusAmount": "50"},
  {"id": "2", "questPoint": 50, "BonusItem": "100,200", "BonusAmount": "500,5"},
  {"id": "3", "questPoint": 100, "BonusItem": "200", "BonusAmount": "9"}
]}})";

class RewardsTest : public maptest::MapTest {
  protected:
    RewardsTest() {
        overlay = std::make_unique<test::AssetOverlay>();
        overlay->Put("Json/Quests/Quests.json", kQuests);
        overlay->Put("Json/Quests/QuestPointBonus.json", kChests);
        RegisterQuestTemplates();
        RegisterLoginTemplates();
        EventMgr::Add(GameEvent::QuestUpdate, engine::HandlerKey{this, "updates"},
                      [this](const std::any& vo) { updates.push_back(std::any_cast<QuestVO>(vo)); });
        EventMgr::Add(GameEvent::QuestReward, engine::HandlerKey{this, "rewards"},
                      [this](const std::any& list) {
                          rewards.push_back(std::any_cast<std::vector<WholeDefine::KeyValue>>(list));
                      });
    }
    ~RewardsTest() override { Facade()->RemoveMediator(QuestStrategy::kName); }

    static std::shared_ptr<Velmora::GameModule::GameManager> Facade() {
        return Velmora::GameModule::GameManager::GetInstance();
    }
    // The quest strategy on its own, as the quest button registers it.
    void RegisterStrategy() { Facade()->RegisterMediator(std::make_shared<QuestStrategy>()); }
    void Send(const std::string& name, std::any body = {}) {
        Facade()->SendNotification(name, std::move(body));
    }

    // The shell and the map with the quest window and the two entrance buttons.
    void BootWithQuests(int progress = 3) {
        UserDataMgr::PlayerData()->NormalStageProgress = progress;
        shell = BuildUIShell();
        PlaceMapScreen(shell);
        shell.canvas->AddComponent<GameDataModel>();
        PlaceQuestWindow(shell);
        PlaceLoginEntrance(shell);
        Frames(3);
    }

    static double Gold() { return LuaTools::Instance().GetGold(); }
    static double Diamonds() { return LuaTools::Instance().GetDiamond(); }
    // Completes quest id with as many stage ends or log-ins as it needs and claims it.
    void ClaimQuest(int id) {
        QuestService service;
        auto vo = QuestFactory::CreateQuestVO(id);
        service.SetProcess(id, vo.Condition);
        service.Claim(id);
    }

    std::vector<QuestVO> updates;
    std::vector<std::vector<WholeDefine::KeyValue>> rewards;
};

}  // namespace rewardstest
