#pragma once
// The daily chests' tables ("Json/TreasureChest/...", read through JsonTools::DecodeResourceJson) and
// the saved record "Datas/UserTreasureChestData.json".
#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"

enum class TreasureChestType : int {
    Free = 0,
    ADS = 1,
    Diamonds = 2,
    ComprehensiveADS = 3,
    ComprehensiveDiamonds = 4,
    TotalADS = 5,
};

enum class SpareType : int { NormalCue = 1, SpecialCue = 2 };

// One chest of "TreasureChestBox", in display order.
struct TreasureChestItem {
    int id = 0;
    std::string name;
    std::string icon;  // decimal index into the window's chest icon lists
    std::string description;
    TreasureChestType type = TreasureChestType::Free;
    std::string color;  // "r,g,b", 0 to 255
    int maxNum = 0;     // opens per day; -1 unlimited
    // Not read from the table: the count last loaded or set for this chest.
    int currentNum = 0;
    // Diamonds: "<anything>:<price>"; TotalADS: the ads the player must have watched.
    std::string cost;
    std::string probabilityGroup;  // probability row ids joined by ","
    std::string bg;
    std::string btnBG;

    ENGINE_JSON_RECORD(TreasureChestItem, id, name, icon, description, type, color, maxNum, cost,
                       probabilityGroup, bg, btnBG)
};

struct TreasureChestModel {
    std::vector<TreasureChestItem> treasureChests;
    ENGINE_JSON_RECORD(TreasureChestModel, treasureChests)
};

// One probability row: candidate entries "type:id:num:weight" joined by ",", drawn "repeat" times.
struct TreasureChestProbabilityItem {
    int id = 0;
    std::string constance;
    int repeat = 0;
    ENGINE_JSON_RECORD(TreasureChestProbabilityItem, id, constance, repeat)
};

struct TreasureChestProbability {
    std::vector<TreasureChestProbabilityItem> treasureChestProbability;
    ENGINE_JSON_RECORD(TreasureChestProbability, treasureChestProbability)
};

// A cue whose fragments chests hand out, in hand-out order.
struct SpareItem {
    int id = 0;
    int fragmentID = 0;
    std::string name;
    std::string level;
    int totalNum = 0;
    SpareType type = SpareType::NormalCue;
    ENGINE_JSON_RECORD(SpareItem, id, fragmentID, name, level, totalNum, type)
};

struct Spares {
    std::vector<SpareItem> spares;
    ENGINE_JSON_RECORD(Spares, spares)
};

// A placeholder word of "constance" ids and the pool its cue comes from.
struct TreasureChestProbability2SparesItem {
    int id = 0;
    std::string treasureChestProbability;
    SpareType sparesType = SpareType::NormalCue;
    ENGINE_JSON_RECORD(TreasureChestProbability2SparesItem, id, treasureChestProbability, sparesType)
};

struct TreasureChestProbability2Spares {
    std::vector<TreasureChestProbability2SparesItem> treasureChestProbability2Spares;
    ENGINE_JSON_RECORD(TreasureChestProbability2Spares, treasureChestProbability2Spares)
};

// One parsed candidate entry, and one hit of an open.
struct ProbabilityItem {
    int type = 0;
    int id = 0;
    int num = 0;
    int weight = 0;
};

struct TreasureChestResult {
    int type = 0;
    int id = 0;
    int num = 0;
};

// A hit for the backend account (gold, diamonds, points) whose reply has not confirmed it yet; it
// is sent again after the next login.
struct PendingBackendGrant {
    int serial = 0;
    int id = 0;
    int num = 0;
    ENGINE_JSON_RECORD(PendingBackendGrant, serial, id, num)
};

struct UserTreasureChestData {
    engine::DateTime lastTime;
    std::map<int, int> num;                             // chest id -> opens left today (-1 unlimited)
    std::map<std::string, std::string> sparesTypeDics;  // placeholder -> fragment id text
    std::vector<PendingBackendGrant> pendingGrants;

    ENGINE_JSON_RECORD(UserTreasureChestData, lastTime, num, sparesTypeDics, pendingGrants)
};
