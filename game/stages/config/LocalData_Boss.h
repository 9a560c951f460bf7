#pragma once
// The boss chain: the bosses (their stage, label, pictures, challenge price and star rewards), the
// boss lists of the building boss window and the star chests opened with the total of boss stars.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LocalDataBase.h"
#include "core/WholeDefine.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonRecord.h"
#include "stages/config/StageType.h"

class BossConfig {
  public:
    // The boss window's chain starts at 10001; ids up to 9999 serve the lookups by id only.
    int ID = 0;
    std::string StageShow;
    int Icon = 0;
    int Color = 0;
    // Hero or Ring.
    ::StageType StageType{};
    int StageID = 0;
    // Gold per challenge while the best star count is below 3.
    int ChallengeNeedTicket = 0;
    // The rewards of star levels 1, 2 and 3, each "itemID=amount".
    std::vector<std::string> StarRewardList;

    // The reward of star level 1..3, parsed anew; none outside 1..3 or for a malformed entry (logged).
    std::optional<std::vector<WholeDefine::KeyValue>> GetBossStarReward(int star) const;

    ENGINE_JSON_RECORD(BossConfig, ID, StageShow, Icon, Color, StageType, StageID, ChallengeNeedTicket,
                       StarRewardList)
};

class BossListConfig {
  public:
    int ID = 0;
    int UnlockID = 0;
    std::string ListName;
    int NeedNormalStage = 0;
    std::vector<int> BossIDList;

    ENGINE_JSON_RECORD(BossListConfig, ID, UnlockID, ListName, NeedNormalStage, BossIDList)
};

class BossChestConfig {
  public:
    // Chests open in id order, each id the previous one + 1.
    int ID = 0;
    int NeedStar = 0;
    // "itemID=amount" pairs joined by ",".
    std::string RewardItemArr;

    ENGINE_JSON_RECORD(BossChestConfig, ID, NeedStar, RewardItemArr)
};

class LocalData_Boss : public LocalDataSingleton<LocalData_Boss> {
  public:
    std::vector<std::shared_ptr<BossConfig>> bossConfigList;
    // The first row of an id.
    engine::OrderedMap<int, std::shared_ptr<BossConfig>> bossConfigDict;
    std::vector<std::shared_ptr<BossListConfig>> bossListConfigList;
    std::vector<std::shared_ptr<BossChestConfig>> bossChestConfigList;

    void Init() override;

    std::shared_ptr<BossConfig> GetBossConfig(int id) const;
    const engine::OrderedMap<int, std::shared_ptr<BossConfig>>& GetBossConfigDict() const {
        return bossConfigDict;
    }
    const std::vector<std::shared_ptr<BossListConfig>>& GetAllBossListConfig() const {
        return bossListConfigList;
    }
    std::shared_ptr<BossListConfig> GetBossListConfig(int id) const;
    // The chest after nowChestID (-1: nothing opened yet, the first row); null when none is left.
    std::shared_ptr<BossChestConfig> GetNextBossChestConfig(int nowChestID) const;
    // Some boss list ends with this boss.
    bool BossIsLast(int bossId) const;
};
