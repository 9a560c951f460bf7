/*
 * Prepares the popup's texts in the constructor, then adds the path of the title picture if the
 * title rose.
 */
#include "map/model/player/LevelUpPopupModel.h"

#include "core/LocalizationManager.h"
#include "engine/core/Log.h"

LevelUpPopupModel::LevelUpPopupModel(int level, const std::string& title, bool titleIsUp)
    : oldText(std::to_string(level - 1)),
      newText(std::to_string(level)),
      closeText(LocalText("Click to close")) {
    if (!titleIsUp) return;
    if (title.empty() || title.back() < '0' || title.back() > '9') {
        engine::Log::Errorf("Level-up popup: title \"{}\" does not end in a digit; no title picture", title);
        return;
    }
    // A title ending in 4 gives "Maps/Textures/title/3".
    titlePicturePath = "Maps/Textures/title/" + std::to_string(title.back() - '0' - 1);
}
