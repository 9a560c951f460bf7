/*
 * Gathers the player's state in one flat record of public fields, with JsonMembers deciding what
 * is saved and in which order. The record enforces no rules of its own: UserDataMgr loads it,
 * fills the starting values of a new one, changes it and saves it. Wallet values are const methods
 * placed between the fields, and JsonMembers lists them at the same positions, so the JSON order
 * follows the declaration order.
 */
#pragma once
// The saved progress record of the player: stage progress, stage modes, collection, reward records,
// feature flags and a number of run-time flags. UserDataMgr owns the one instance and writes it whole
// under "PlayerData_1.0"; its operations are the normal way to change it.
//
// Gold, diamonds, energy, regret balls, telescopes and the equipped cue live in the wallet scripts:
// the six wallet views below read them on every call. When the record is written each view is written
// with the wallet's current value; when it is read they are ignored.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/WholeDefine.h"
#include "data/PlayerDataTypes.h"
#include "data/config/ActivityConfig.h"
#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "stages/config/Stage.h"
#include "stages/config/StageType.h"

class PlayerData {
  public:
    // The optional keeps a value that was never set apart from an empty string; the same holds for
    // BOSSCue.
    std::optional<std::string> BOSSIcon;
    std::optional<std::string> BOSSCue;
    bool alreadyChallengeConstellation = false;
    // Nothing fills these three; they are always written as empty objects.
    engine::OrderedMap<int, std::shared_ptr<Stage>> constellationConfigDict;
    engine::OrderedMap<int, std::shared_ptr<Stage>> constellationConfigDictNew;
    // Absent until a map is assigned, which is not the same as an empty map. A ConAdsRefreshData
    // stamps lastRefreshTime with the current time when it is constructed, so a new counter starts
    // as refreshed just now.
    std::optional<engine::OrderedMap<ConAdsRefreshType, ConAdsRefreshData>> conAdsRefreshDic;
    int NowChallengeCount = 3;
    int NowWinStageID = 0;
    // The values are raw JSON, so this type does not check the shape of an entry.
    engine::OrderedMap<std::string, engine::Json> ObstacleDict;
    engine::OrderedMap<int, int> AIStarDict;
    // Read by position, so check for empty before indexing. [12, 1, 3] means stage 12 went from a
    // best of 1 to a best of 3.
    std::vector<int> AIStarList;  // empty, or [stage id, previous best, new best]
    int AIStageUID = 0;
    engine::DateTime LastReceiveWeekLoginTime;
    std::vector<int> ReceiveWeekLoginDay;
    engine::OrderedMap<DiceRewardPoolType, WholeDefine::KeyValue> DiceRewardPoolDict;
    engine::DateTime LastDiceLuckDrawTime;
    engine::DateTime LastResetDiceRewardPoolTime;
    std::vector<std::vector<int>> DiceRecordList;  // the last 8 throws, oldest first
    std::vector<std::vector<int>> ChallengeDiceRecordList;
    int NowDiceCount = 0;
    // A record created by UserDataMgr::Load starts with 3 here, not with this default.
    int NextBreakCount = 0;
    engine::OrderedMap<int, int> BossStarDict;
    engine::OrderedMap<int, std::vector<int>> RewardBossRewardDict;
    std::vector<int> ReceiveBossChestList;
    std::vector<int> UnlockBossPromptList;
    int UnlockBossStageID = 0;
    int InToBossStageID = 0;
    bool isIntoBossSTge = false;
    std::vector<int> BossStarList;  // empty, or [boss id, previous best, new best]
    bool isUnlockBossStage = false;
    // Stage n sits at index n - 1: stage 1 is entry 0 and stage 12 is entry 11. vector<bool> packs
    // its entries as bits, so indexing gives a proxy object and not a bool&.
    std::vector<bool> ConstellList = std::vector<bool>(12, false);  // constellation stages 1..12
    std::vector<bool> RewardConstellList = std::vector<bool>(12, false);
    engine::DateTime LastLoginConstellationTime;
    engine::DateTime LastChallengeConstellationTime;
    bool IsOpenSpecialStage = false;
    bool AllStageOK = false;
    bool isSpecialStageFail = false;
    bool isPassBall5 = false;
    bool isPassReward = false;
    bool isPassGambling = false;
    bool isPassBossStage = false;
    bool isPassXingZuoStage = false;
    int NowConstellationSatageID = 0;
    bool IsOpenGambling = false;
    bool isInToStage2 = false;
    // Lv_Telescope, Lv_RegretBall and Lv_FreeBall are also what PlayerGrowthLevels receives,
    // through the reader that UserDataMgr::InstallHooks sets. Lv_MainBallTelescope and Lv_Hp are
    // not passed on there.
    int Lv_Telescope = 0;
    int Lv_MainBallTelescope = 0;
    int Lv_Hp = 0;
    int Lv_RegretBall = 0;
    int Lv_FreeBall = 0;
    // A plain vector, so keeping the steps unique is up to the code that appends. SendGift and
    // Stage10 are both 5500, so a search for one also finds the other.
    std::vector<GuideStep> GuideStepSet;
    std::vector<UIType> OpenUISet;

    // Wallet view: regret balls in the bag (item 1100).
    int RegretBall() const;
    // Wallet view: telescopes in the bag (item 1000).
    int Telescope() const;

    // Stored in the record itself, unlike Telescope(), which asks the wallet. A new record takes
    // its starting count from LocalData_User, as do FreeBall and HP.
    int MainBallTelescope = 0;
    int FreeBall = 0;
    engine::OrderedMap<int, int> NormalStarDict;
    std::vector<int> NormalStarList;  // empty, or [stage id, previous best, new best]
    engine::OrderedMap<int, bool> NormalStarStageAllCombo;
    // Load fills it for a new record from the "defaultPlayerName" setting, with "Player" as the
    // default.
    std::optional<std::string> Name;
    int64_t PlayerID = 0;  // local clock ticks at creation
    // Guards UserDataMgr::InitPlayerData: once true, further calls leave the starting equipment
    // alone. It is saved, so the guard also holds after a restart.
    bool Init = false;
    int HP = 0;

    // Wallet views: energy, diamonds, gold.
    int Phy() const;
    int64_t Diamonds() const;
    int64_t Gold() const;

    int64_t BossTicket = 0;
    int NowSceneId = 0;
    int UnlockSceneId = 0;
    bool GotoNextScene = false;
    bool FirstBossGetThreeStar = false;
    engine::DateTime LastReplyPhyTime;
    bool FirIntoGame = true;
    bool ResetGame = false;
    bool IsTurnPlayerHit = false;
    bool IsSelectPureBall = true;
    bool IsCanUsePowerProp = false;
    bool IsUsePowerProp = false;
    bool PlayerAllBallIntoBag = false;
    bool AIAllBallIntoBag = false;
    bool PlayerSelectPureBall = false;
    bool AIStageLoadOK = false;
    bool FirstIntoStage1 = false;
    // Written with the record, but Load sets it back to false whenever it reads one, so it does
    // not carry over into the next run.
    bool isStageEditor = false;
    bool isWinBossStage = false;
    int NowOpenXZStageID = 0;
    bool IsOpenStageInfoWindow = false;
    bool IsUnlockNewStage = false;
    int NowStageID = 0;
    // Load raises it after its own save and just before it triggers PlayerInfoInitFinish. Later
    // saves write it too, so a record read back can already hold true.
    bool PlayerDataInitOK = false;
    // Starts empty, so check the size before indexing.
    std::vector<bool> NodeAllComboList;  // normal nodes 1..200 once used
    std::vector<int> CueUnlockPromptSet;
    std::vector<int> TableUnlockPrompptSet;
    bool ShowNewCuePrompt = false;
    bool ShowNewTablePrompt = false;
    // A new record is placed one behind the ranking list: with 50 listed entries it starts at 51.
    int ProductionRankingIndex = 0;
    // Load derives NowCountryID from this value, and the scripts read it through a hook that
    // answers 0 while no record is loaded.
    int NormalStageProgress = 0;
    bool IsUnLockBoss = false;
    std::vector<int> CupSet;
    // Recomputed by each Load that reads a record. The saved number stays only when neither the
    // next stage nor the current one belongs to a listed country.
    int NowCountryID = 0;
    std::vector<int> CityUnLockIDSet;
    std::vector<int> IntoSpecialStageSet;
    std::vector<int> GetFreeBallStage;
    engine::OrderedMap<StageType, std::vector<int>> StagePassRewardDict;

    // Wallet view: the equipped cue.
    int NowCueID() const;

    // Cues owned, not the cue in use: that one comes from NowCueID(). There is no NowCueID field
    // to assign.
    std::vector<int> HaveCueSet;
    int NowTableID = 0;
    std::vector<int> HaveTableSet;
    // Kept apart from HaveTableSet; InitPlayerData enters the starting table in both.
    std::vector<int> BuyTableSet;
    int NowTainiID = 0;
    std::vector<int> HaveTainiSet;
    int NowFieldID = 0;
    std::vector<int> HaveFieldSet;
    int NowTrailingID = 0;
    std::vector<int> HaveTrailingSet;
    engine::OrderedMap<int, int> BuildingChallengeCountDict;
    bool isPortalOpen = false;
    bool isCloseGambling = false;

    using EngineJsonSelf = PlayerData;
    // Lists every saved member for the JSON code. A new field needs an entry here as well as its
    // declaration, or it is not saved; put it at its declared position to keep both orders equal.
    // The views are given as const member functions, which offer nothing to assign to, so they
    // need JsonProperty instead of the field macro.
    static auto JsonMembers() {
        using engine::JsonProperty;
        // tuple_cat joins the groups into one flat tuple. The groups exist only because runs of
        // plain fields alternate with wallet views.
        return std::tuple_cat(
            std::make_tuple(ENGINE_PP_FOR_EACH(
                ENGINE_JSON_MEMBER_ENTRY, PlayerData, BOSSIcon, BOSSCue, alreadyChallengeConstellation,
                constellationConfigDict, constellationConfigDictNew, conAdsRefreshDic, NowChallengeCount,
                NowWinStageID, ObstacleDict, AIStarDict, AIStarList, AIStageUID, LastReceiveWeekLoginTime,
                ReceiveWeekLoginDay, DiceRewardPoolDict, LastDiceLuckDrawTime, LastResetDiceRewardPoolTime,
                DiceRecordList, ChallengeDiceRecordList, NowDiceCount, NextBreakCount, BossStarDict,
                RewardBossRewardDict, ReceiveBossChestList, UnlockBossPromptList, UnlockBossStageID,
                InToBossStageID, isIntoBossSTge, BossStarList, isUnlockBossStage, ConstellList,
                RewardConstellList, LastLoginConstellationTime, LastChallengeConstellationTime,
                IsOpenSpecialStage, AllStageOK, isSpecialStageFail, isPassBall5, isPassReward, isPassGambling,
                isPassBossStage, isPassXingZuoStage, NowConstellationSatageID, IsOpenGambling, isInToStage2,
                Lv_Telescope, Lv_MainBallTelescope, Lv_Hp, Lv_RegretBall, Lv_FreeBall, GuideStepSet,
                OpenUISet)),
            std::make_tuple(JsonProperty("RegretBall", &PlayerData::RegretBall),
                            JsonProperty("Telescope", &PlayerData::Telescope)),
            std::make_tuple(ENGINE_PP_FOR_EACH(ENGINE_JSON_MEMBER_ENTRY, PlayerData, MainBallTelescope,
                                               FreeBall, NormalStarDict, NormalStarList,
                                               NormalStarStageAllCombo, Name, PlayerID, Init, HP)),
            std::make_tuple(JsonProperty("Phy", &PlayerData::Phy),
                            JsonProperty("Diamonds", &PlayerData::Diamonds),
                            JsonProperty("Gold", &PlayerData::Gold)),
            std::make_tuple(ENGINE_PP_FOR_EACH(
                ENGINE_JSON_MEMBER_ENTRY, PlayerData, BossTicket, NowSceneId, UnlockSceneId, GotoNextScene,
                FirstBossGetThreeStar, LastReplyPhyTime, FirIntoGame, ResetGame, IsTurnPlayerHit,
                IsSelectPureBall, IsCanUsePowerProp, IsUsePowerProp, PlayerAllBallIntoBag, AIAllBallIntoBag,
                PlayerSelectPureBall, AIStageLoadOK, FirstIntoStage1, isStageEditor, isWinBossStage,
                NowOpenXZStageID, IsOpenStageInfoWindow, IsUnlockNewStage, NowStageID, PlayerDataInitOK,
                NodeAllComboList, CueUnlockPromptSet, TableUnlockPrompptSet, ShowNewCuePrompt,
                ShowNewTablePrompt, ProductionRankingIndex, NormalStageProgress, IsUnLockBoss, CupSet,
                NowCountryID, CityUnLockIDSet, IntoSpecialStageSet, GetFreeBallStage, StagePassRewardDict)),
            std::make_tuple(JsonProperty("NowCueID", &PlayerData::NowCueID)),
            std::make_tuple(ENGINE_PP_FOR_EACH(ENGINE_JSON_MEMBER_ENTRY, PlayerData, HaveCueSet, NowTableID,
                                               HaveTableSet, BuyTableSet, NowTainiID, HaveTainiSet,
                                               NowFieldID, HaveFieldSet, NowTrailingID, HaveTrailingSet,
                                               BuildingChallengeCountDict, isPortalOpen, isCloseGambling)));
    }
};
