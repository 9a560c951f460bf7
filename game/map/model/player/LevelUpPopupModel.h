#pragma once
// What the level-up popup shows after a won stage: the level left and the level reached, the close
// hint and, when the title rose with it, the picture of the new title ("Maps/Textures/title/" and
// the title's last digit minus 1).
#include <optional>
#include <string>

class LevelUpPopupModel {
  public:
    // level and title: the player's current ones; titleIsUp: the stage result's TitleIsUpLv.
    LevelUpPopupModel(int level, const std::string& title, bool titleIsUp);

    std::string oldText;
    std::string newText;
    std::string closeText;
    // Unset when the title did not rise or its last character is not a digit (logged).
    std::optional<std::string> titlePicturePath;
};
