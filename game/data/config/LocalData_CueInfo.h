#pragma once
// The cue information rows, in file order with duplicates kept.
#include <memory>
#include <string>
#include <vector>

#include "core/LocalDataBase.h"
#include "data/config/CueInfo.h"

class LocalData_CueInfo : public LocalDataSingleton<LocalData_CueInfo> {
  public:
    // Reads "Json/L_CueInfo" (the list is replaced).
    void Init() override;

    const std::vector<std::shared_ptr<CueInfo>>& GetAllCueList() const { return cueList; }
    // The first row with that id, or null.
    std::shared_ptr<CueInfo> GetCue(int cueId) const;
    std::shared_ptr<CueInfo> GetCueByFragmentID(const std::string& fragmentID) const;

  private:
    std::vector<std::shared_ptr<CueInfo>> cueList;
};
