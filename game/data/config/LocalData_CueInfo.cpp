/*
 * Keeps the cue rows as shared objects and finds them by a linear scan, so the first match in file
 * order wins. Callers receive the stored row itself, and changes to it are seen by everyone.
 */
#include "data/config/LocalData_CueInfo.h"

void LocalData_CueInfo::Init() {
    // Rows still held elsewhere outlive this clear, but are no longer the ones lookups return.
    cueList.clear();
    for (const CueInfo& row : ReadList<CueInfo>("CueInfo"))
        cueList.push_back(std::make_shared<CueInfo>(row));
}

std::shared_ptr<CueInfo> LocalData_CueInfo::GetCue(int cueId) const {
    for (const auto& row : cueList) {
        if (row->CueID == cueId) return row;
    }
    return nullptr;
}

std::shared_ptr<CueInfo> LocalData_CueInfo::GetCueByFragmentID(const std::string& fragmentID) const {
    for (const auto& row : cueList) {
        if (row->fragmentID == fragmentID) return row;
    }
    return nullptr;
}
