/*
 * Gathers resource and save-file names in one place, so that code reading or writing a table
 * shares a single spelling of its path. The class holds no state beyond these constants and has no
 * methods; nothing is opened or checked here, so a wrong string shows up only when a file is
 * looked up. What kind of file an entry names follows from its value: one starting with "Json/" is
 * a resource path, one without a folder is a save file. The constants' prefixes are a weaker
 * guide, since several entries have none.
 */
#pragma once
// Paths of the configuration tables (resource paths without extension) and names of the player's save
// files in the data folder (with extension).
#include <string>

// The members are static inline, so the program has one copy of each string and needs no
// definition in a .cpp file. They are std::string objects built during start-up, so an initializer
// of another global in a different source file should not count on them being ready.
class GameConfigPath {
  public:
    static inline const std::string JSONFILE_LEVELS = "Json/Map/Levels";
    static inline const std::string JSONFILE_LEVELACTIVELIST = "Json/Map/LevelActiveList";
    static inline const std::string JSONFILE_FINISHLIST = "Json/Map/FinishList";
    static inline const std::string JSONFILE_LEVELBONUS = "Json/Map/LevelBonus";
    static inline const std::string JSONFILE_ITEMS = "Json/Map/Items";
    static inline const std::string JSONFILE_BUILDINGS = "Json/Map/Buildings";
    static inline const std::string JSONFILE_BUILDINGUNLOCKLIST = "Json/Map/BuildingUnlockList";
    static inline const std::string JSONFILE_BUILDINGFINISHLIST = "Json/Map/BuildingFinishList";
    static inline const std::string JSONFILE_PLAYERINFO = "Json/Map/PlayerInfo";
    static inline const std::string JSONFILE_PLAYERTITLE = "Json/Map/PlayerTitle";
    static inline const std::string JSONFILE_BOXBONUS = "Json/Map/BoxBonus";
    static inline const std::string JSONFILE_LUCKYBONUS = "Json/Map/LuckyBonus";
    static inline const std::string JSONFILE_SHOPS = "Json/Shop/Shops";
    static inline const std::string JSONFILE_TOWNS = "Json/Town/Towns";
    // The value has to match the resource's folder and spelling exactly. The constant's own name
    // can change freely, as it never reaches the file lookup.
    static inline const std::string JSONFILE_KICKWINUNLOCKTOWNS = "Json/Town/KickWinUnlockTowns";
    static inline const std::string JSONFILE_BLOCKLEVEL = "Json/Town/BlockLevel";
    static inline const std::string JSONFILE_LOCKEDBLOCKSLOT = "Json/Town/LockedBlockSlot";
    static inline const std::string JSONFILE_BLOCKS = "Json/Town/Blocks";
    static inline const std::string JSONFILE_BLOCKLEVELPRODUCE = "Json/Town/BlockLevelProduce";
    static inline const std::string JSONFILE_ONLINEBONUS = "Json/OnlineBonus/OnlineBonus";
    static inline const std::string JSONFILE_TREASURES = "Json/Map/Treasures";
    static inline const std::string JSONFILE_QUESTS = "Json/Quests/Quests";
    static inline const std::string JSONFILE_QUESTBONUS = "Json/Quests/QuestPointBonus";
    static inline const std::string JSONFILE_TITLECONDITION = "Json/Title/TitleCondition";
    static inline const std::string JSONFILE_CONDITION = "Json/Title/Condition";
    static inline const std::string JSONFILE_TITLEBONUS = "Json/Title/TitleBonus";
    static inline const std::string JSONFILE_ONLINEBONUSEXTRA = "Json/OnlineBonusExtra";
    // From here on come the save files. Changing one of these values makes the game look for a new
    // file, so progress stored under the old name is no longer found unless it is moved across.
    static inline const std::string DATAFILE_PLAYERINFO = "PlayerData.json";
    static inline const std::string DATAFILE_GOLDMACHINE = "GoldMachineData.json";
    static inline const std::string DATAFILE_BUILDING = "BuildingData.json";
    static inline const std::string DATAFILE_BOX = "BoxData.json";
    static inline const std::string DATAFILE_LEVELS = "LevelData.json";
    static inline const std::string DATAFILE_GOLDMAN = "GoldManData.json";
    static inline const std::string DATAFILE_USERDATA = "UserData.json";
    // Shares its base name with JSONFILE_LUCKYBONUS but is a separate file: "LuckyBonus.json" here
    // against the resource "Json/Map/LuckyBonus".
    static inline const std::string DATAFILE_LUCKYBONUS = "LuckyBonus.json";
    static inline const std::string DATAFILE_SHOPDATA = "ShopData.json";
    static inline const std::string DATAFILE_TOWNSLOTDATA = "ActiveTownData.json";
    static inline const std::string DATAFILE_BLOCKSLOTDATA = "ActiveSlotData.json";
    static inline const std::string DATAFILE_SLOTINFODATA = "SlotInfoData.json";
    static inline const std::string DATAFILE_BLOCKSLOTCDDATA = "ActiveSlotCDData.json";
    static inline const std::string DATAFILE_BLOCKSLOTUNLOCKED = "UnlockedSlot.json";
    static inline const std::string DATAFILE_ACTIVEBLOCK = "ActiveBlock.json";
    static inline const std::string DATAADEXCHANGE = "AdExchange.json";
    static inline const std::string DATAONLINEBONUSDURATION = "OnlineBonusDuration.json";
    static inline const std::string DATACLAIMEDONLINEBONUS = "ClaimedOnlineBonus.json";
    static inline const std::string DATACOMPLETEDONLINEBONUS = "CompletedOnlineBonus.json";
    static inline const std::string DATABALLTEMPLATE = "DataBallTemplate.json";
    // A resource path that includes its ".json" ending, unlike the other "Json/" entries, so a
    // step that adds or strips an extension cannot handle them all alike.
    static inline const std::string CONSTELLATION = "Json/StageConfig/Constellation/constellation.json";
    static inline const std::string TREASURECHESTSBOX = "Json/TreasureChest/TreasureChestBox";
    static inline const std::string TREASURECHESTPROBABILITY = "Json/TreasureChest/TreasureChestProbability";
    static inline const std::string SPARES = "Json/TreasureChest/Spares";
    static inline const std::string TREASURECHESTPROBABILITY2SPARES =
        "Json/TreasureChest/TreasureChestProbability2Spares";
    static inline const std::string USERTREASURECHESTDATA = "UserTreasureChestData.json";
    static inline const std::string USETBAGDATA = "UserBagData.json";
    static inline const std::string USERBEAUTYDATA = "UserBeautyData.json";
    // Named like the user save files above it, yet the value is a resource path under "Json/"
    // without an extension.
    static inline const std::string USERMEETINGDATA = "Json/Beauty/MeetingInfo";
};
