/*
 * Derives a city's state from the player's cup stages or normal progress. The range tests compare
 * progress + 1 with the first and last stage, so StageList must be ascending.
 */
#include "map/config/Country.h"

#include <algorithm>

int City::GetCupCount(const std::vector<int>& cupSet) const {
    int count = 0;
    for (int stage : StageList)
        count += std::find(cupSet.begin(), cupSet.end(), stage) != cupSet.end() ? 1 : 0;
    return count;
}

bool City::IsAllCombo(const std::vector<int>& cupSet) const {
    return GetCupCount(cupSet) >= static_cast<int>(StageList.size());
}

bool City::IsUnlocked(int normalStageProgress) const {
    return normalStageProgress + 1 >= GetMinStageID();
}

bool City::IsCurrent(int normalStageProgress) const {
    int next = normalStageProgress + 1;
    return GetMinStageID() <= next && next <= GetMaxStageID();
}

bool City::IsPassed(int normalStageProgress) const {
    return GetMaxStageID() < normalStageProgress + 1;
}

bool City::ContainsNextStage(int normalStageProgress) const {
    return std::find(StageList.begin(), StageList.end(), normalStageProgress + 1) != StageList.end();
}

// Relies on consecutive ids: for stages 11 to 15, progress 13 gives 13 + 5 - 15 = 3, and the clamp
// holds earlier progress at 0 and later at 5.
int City::GetStagesDone(int normalStageProgress) const {
    int n = static_cast<int>(StageList.size());
    return std::clamp(normalStageProgress + n - GetMaxStageID(), 0, n);
}
