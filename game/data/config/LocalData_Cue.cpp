/*
 * Loads the cue unlock rows and looks them up by id, by position or by cup count. The guide-line
 * length is worked out from the player's current levels at each call, so an upgrade takes effect
 * without reloading.
 */
#include "data/config/LocalData_Cue.h"

#include "data/config/PlayerGrowthLevels.h"
#include "engine/core/Log.h"

void LocalData_Cue::Init() {
    AddById(CueDict, ReadList<Cue>("Cue"), &Cue::CueID);
}

float LocalData_Cue::TargetBallInitLength() const {
    // Level 5 gives 1.0; level 0 gives no length.
    return static_cast<float>(PlayerGrowthLevels::Current().Lv_Telescope) * 0.2f;
}

std::shared_ptr<Cue> LocalData_Cue::GetCue(int cueID) const {
    auto it = CueDict.find(cueID);
    return it == CueDict.end() ? nullptr : it->second;
}

std::shared_ptr<Cue> LocalData_Cue::GetLastCue() const {
    if (CueDict.empty()) {
        engine::Log::Error("LocalData_Cue: the cue table is empty");
        return nullptr;
    }
    return std::prev(CueDict.end())->second;
}

std::shared_ptr<Cue> LocalData_Cue::GetCueByCupCount(int cupCount) const {
    for (const auto& [id, cue] : CueDict) {
        // Strictly above: with UnlockCup 0, 10 and 25, a count of 10 returns the 25 row. Rows must
        // be in ascending order for this to be the nearest unlock. Null means none is left.
        if (cue->UnlockCup > cupCount) return cue;
    }
    return nullptr;
}
