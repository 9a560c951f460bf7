#pragma once
// Small services the map's screens share: tips by text key, the player's progress and energy, the
// node map screen's visibility, the click sound and the analytics wrapper.
#include <string>

class AnalyticsSDK;

namespace MapTools {

// The tip of the localized key (logged when there is no UI root).
void Tip(const std::string& key);
// NormalStageProgress of the loaded player record; 0 without one.
int NormalStageProgress();
// The progress as the three-star levels read it: a progress of 0 becomes 1 in the loaded record (not
// saved), since the first level is the one to play.
int PlayProgress();
// The energy (PlayerData.Phy); 0 without a record.
int Energy();
// Shows or hides the node map screen (UIMgr.MapContainer).
void SetMapShown(bool shown);
void ClickSound();
// The analytics wrapper of the running game, or null.
AnalyticsSDK* Analytics();

}  // namespace MapTools
