#pragma once
// The cue unlock table and the guide-line lengths of the cue.
#include <memory>

#include "core/LocalDataBase.h"
#include "data/config/Cue.h"
#include "engine/core/OrderedMap.h"

class LocalData_Cue : public LocalDataSingleton<LocalData_Cue> {
  public:
    static constexpr float CueDefaultPowValue = 13.0f;
    static constexpr float CuePowerMax = 100.0f;
    static constexpr float CueGoldsMax = 100.0f;
    static constexpr float CueLineMax = 10.0f;

    engine::OrderedMap<int, std::shared_ptr<Cue>> CueDict;  // by CueID in file order, first row wins

    // Extra object-ball guide-line length granted during play.
    float TargetBallExtraLength = 0.0f;
    // The cue-ball guide-line length.
    float MainBallLineLength = 3.0f;
    bool isStartGame = false;

    // Reads "Json/L_Cue".
    void Init() override;

    // The player's telescope level times 0.2.
    float TargetBallInitLength() const;
    float TargetBallLineLength() const { return TargetBallInitLength() + TargetBallExtraLength; }

    std::shared_ptr<Cue> GetCue(int cueID) const;
    // The last row in file order; null (logged) when the table is empty.
    std::shared_ptr<Cue> GetLastCue() const;
    // The first cue in file order whose UnlockCup is above cupCount: the next one golden cups unlock.
    std::shared_ptr<Cue> GetCueByCupCount(int cupCount) const;
};
