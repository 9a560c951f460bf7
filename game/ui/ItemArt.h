#pragma once
// The drawn look of an item icon whose sprite has no picture: gold is a gold coin, diamonds a cyan
// rhombus, energy a green bolt, any other item a rounded panel with its name. The art is a child of
// the icon, which itself then draws nothing; an icon given a picture shows the picture instead.
// A player title ("Textures/Title/<tier>_<rank>") is drawn as a medal in its tier's colour with one to
// three stars for its rank; a portrait (an opponent's icon) as a head and shoulders on a disc in a
// colour of its own.
#include <string>

namespace engine::ui {
class Image;
}

namespace ItemArt {

// Whether the icon's sprite has a picture: the icon shows it, else the icon draws nothing so that a
// drawing can stand in for it.
bool ShowsOwnPicture(engine::ui::Image* icon);

void Show(engine::ui::Image* icon, int itemID);
void ShowTitle(engine::ui::Image* icon, const std::string& titlePath);
void ShowPortrait(engine::ui::Image* icon, const std::string& portraitPath);

}  // namespace ItemArt
