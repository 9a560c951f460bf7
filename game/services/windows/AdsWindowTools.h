#pragma once
// What the ad reward windows share: the click sound of their buttons and tips by text key.
#include <string>

namespace AdsWindowTools {
void ClickSound();
// The tip with the text of key (the key itself where the language table lacks it).
void Tip(const std::string& key);
}  // namespace AdsWindowTools
