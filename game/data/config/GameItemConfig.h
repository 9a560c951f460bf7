#pragma once
// The item kinds and one row of the item table "Json/L_GameItem".
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

enum class GameItemType : int32_t {
    Gold = 1,
    Diamonds = 2,
    Phy = 3,  // energy
    Exp = 4,
    Telescope = 10,
    RegretBall = 11,
    Fragment = 100,
    Cue = 101,
    Table = 102,
    Trailing = 103,
    Taini = 104,  // table cloth
    TableColor = 105,
    Building = 110,
    Other = 199,  // any bag item named by its id
    Box = 200,
    HappyValue = 500,
};
ENGINE_JSON_ENUM(GameItemType, Gold, Diamonds, Phy, Exp, Telescope, RegretBall, Fragment, Cue, Table,
                 Trailing, Taini, TableColor, Building, Other, Box, HappyValue)

// Bag item ids with a fixed meaning in the compiled code.
namespace GameItemIds {
inline constexpr int Gold = 100;
inline constexpr int Diamonds = 200;
inline constexpr int Energy = 300;
inline constexpr int HappyValue = 500;
inline constexpr int Points = 600;
inline constexpr int ChallengeTicket = 700;
inline constexpr int Telescope = 1000;
inline constexpr int RegretBall = 1100;
// A table's item is this base + its table id (table 1 is item 10200).
inline constexpr int TableItemBase = 10199;
}  // namespace GameItemIds

class GameItemConfig {
  public:
    int ItemID = 0;
    // A row without the field reads as kind 0, which names no kind.
    ::GameItemType GameItemType{};
    int SubType = 0;
    std::string Name;  // localization key of the name
    // By kind: a cue item's cue id; a table item's "x,edge,corner" material numbers; a box's
    // "id,amount,id,amount,...".
    std::string Value;

    ENGINE_JSON_RECORD(GameItemConfig, ItemID, GameItemType, SubType, Name, Value)
};
