/*
 * Holds the item rows twice, as a dictionary for lookup by id and as a list for scans in file
 * order. The two contain separate objects, so changing a row through one does not change the
 * other.
 */
#include "data/config/LocalData_Item.h"

#include <string>

void LocalData_Item::Init() {
    auto rows = ReadList<GameItemConfig>("GameItem");
    AddById(GameItemDict, rows, &GameItemConfig::ItemID);
    GameItemList.clear();
    for (const auto& row : rows)
        GameItemList.push_back(std::make_shared<GameItemConfig>(row));
}

std::shared_ptr<GameItemConfig> LocalData_Item::GetGameItemConfig(int itemID) const {
    auto it = GameItemDict.find(itemID);
    return it == GameItemDict.end() ? nullptr : it->second;
}

std::shared_ptr<GameItemConfig> LocalData_Item::GetCueItemConfig(int cueID) const {
    std::string text = std::to_string(cueID);
    for (const auto& row : GameItemList) {
        // The kind is checked too, because other kinds use Value for different data. The text must
        // match exactly: cue 7 finds "7" but not "07".
        if (row->GameItemType == GameItemType::Cue && row->Value == text) return row;
    }
    return nullptr;
}
