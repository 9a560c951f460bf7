#pragma once
// The view record of the title ladder: the held title, the next one with its conditions (name keys,
// live progress, limits) and rewards, and whether it can be taken. Without a next title only
// PreTitleName is set.
#include <optional>
#include <string>
#include <vector>

struct TitleVO {
    std::string PreTitleName;
    std::string CurTitleName;
    std::optional<std::vector<std::string>> ConditionNames;
    std::optional<std::vector<int>> ConditionProcess;
    std::optional<std::vector<int>> ConditionLimit;
    std::optional<std::vector<int>> BonusList;
    std::optional<std::vector<int>> BonusAmount;
    bool Complete = false;
};
