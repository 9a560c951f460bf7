#pragma once
// What the treasure reporter tells its report windows: the stars won (0 to 3) and one chest per star
// level newly reached, each with its picture name and its items (item id, amount).
#include <string>
#include <utility>
#include <vector>

struct TreasureVO {
    std::string icon;
    std::vector<std::pair<int, int>> items;
};

struct TreasureReportInfo {
    int star = 0;
    std::vector<TreasureVO> treasures;
};
