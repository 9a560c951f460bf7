#pragma once
// The per-stage configuration of the stage modes: lives, chapter bounds, level rewards, combo
// rewards, aim balls, special-stage offers and the hero condition sets with their texts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LocalDataBase.h"
#include "core/WholeDefine.h"
#include "engine/core/OrderedMap.h"
#include "stages/config/HeroStageCond.h"
#include "stages/config/StageConfigRows.h"
#include "stages/config/StageType.h"

class LocalData_Stage : public LocalDataSingleton<LocalData_Stage> {
  public:
    template <typename Row>
    using Table = engine::OrderedMap<int, std::shared_ptr<Row>>;

    static constexpr int NoviceStage = 0;
    static constexpr int CupAnimationCount = 5;
    static constexpr int AimAuxiliaryStageID = 0;
    static constexpr int AllComboRewardGold = 1000;
    static constexpr int AllComboRewardDiamonds = 100;
    static constexpr int HeroStageDiamondsBuyGold = 30;
    static constexpr int ConstellationStageDiamondsBuyTime = 10;

    // The number of normal stages (shipped and saved, merged) when Init ran.
    int NormalMaxStage() const { return normalMaxStage; }

    Table<ComboReward> comboRewardDict;
    Table<AimBallConfig> aimBallConfigDict;
    // By the normal stage that offers the special stage.
    Table<SpecialStageOpenConfig> specialStageOpenConfigDict;
    // The same rows by the special stage offered.
    Table<SpecialStageOpenConfig> specialStageConfigDict;

    void Init() override;

    std::shared_ptr<ComboReward> GetComboReward(int stageID) const { return Find(comboRewardDict, stageID); }
    std::shared_ptr<AimBallConfig> GetAimBallConfig(int stageID) const {
        return Find(aimBallConfigDict, stageID);
    }
    std::shared_ptr<SpecialStageOpenConfig> GetSpecialStageOpenConfig(int stageID) const {
        return Find(specialStageOpenConfigDict, stageID);
    }
    std::shared_ptr<SpecialStageOpenConfig> GetSpecialStageConfig(int specialStageID) const {
        return Find(specialStageConfigDict, specialStageID);
    }
    const Table<SpecialStageOpenConfig>& GetSpecialStageConfig() const { return specialStageConfigDict; }

    // The last level of map chapter lv (0 to 3); 9999 for any other chapter.
    static int GetLvEndStage(int lv);
    // The chapter (0 to 4) of a level.
    static int GetMapIndex(int stageId);
    static int GetStageHP(StageType stageType, int stageID);

    // Read anew on every call; none (logged) when the set is missing or does not convert.
    static std::optional<HeroStageCondConfig> GetHeroStageCondConfig(int heroStageID);
    // The display text of one condition during a hero stage; none outside one.
    static std::optional<std::string> GetHeroCondInfo(const HeroStageSingleCond& singleCond);

    // The pass and all-combo rewards of a level from "Json/Map/LevelBonus", read on every call.
    static std::vector<WholeDefine::KeyValue> GetNormalStageReward(int stageID);
    static std::vector<WholeDefine::KeyValue> GetNormalStageAllComboReward(int stageID);

  private:
    template <typename Row>
    static std::shared_ptr<Row> Find(const Table<Row>& table, int key) {
        auto it = table.find(key);
        return it == table.end() ? nullptr : it->second;
    }
    static std::vector<WholeDefine::KeyValue> ReadLevelBonus(int stageID, const std::string& idColumn,
                                                             const std::string& amountColumn);

    int normalMaxStage = 0;
};
