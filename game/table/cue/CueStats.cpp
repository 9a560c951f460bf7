/*
 * Looks up the equipped cue's id and turns the text numbers of a cue's row into floats, falling
 * back to 0 at each step.
 */
#include "table/cue/CueStats.h"

#include <cstdlib>
#include <string>

#include "data/UserDataMgr.h"
#include "data/config/LocalData_CueInfo.h"

namespace {

float Number(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const float value = std::strtof(begin, &end);
    // No characters consumed means no number. Trailing text is ignored, so "12abc" reads 12.
    return end == begin ? 0.0f : value;
}

}  // namespace

int CueStats::EquippedCueID() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->NowCueID() : 0;
}

float CueStats::Power(int cueID) {
    auto row = LocalData_CueInfo::Instance().GetCue(cueID);
    return row ? Number(row->Power) : 0.0f;
}

float CueStats::Line(int cueID) {
    auto row = LocalData_CueInfo::Instance().GetCue(cueID);
    return row ? Number(row->Line) : 0.0f;
}
