#pragma once
// Whether a replay record can be played: at least one shot, every number finite, a cue ball on the
// table and every ball still in play inside the cushions. Records come from shipped text and from
// the preferences store, so a broken one is refused before it reaches the physics.
#include <string>

class VideoData;

namespace VideoDataCheck {

// True when the record can be played; otherwise why says what is wrong.
bool IsPlayable(const VideoData& video, std::string& why);

}  // namespace VideoDataCheck
