#pragma once
// The drawn look of an item icon whose sprite has no picture: gold is a gold coin, diamonds a cyan
// rhombus, energy a green bolt, any other item a rounded panel with its name. The art is a child of
// the icon, which itself then draws nothing; an icon given a picture shows the picture instead.
namespace engine::ui {
class Image;
}

namespace ItemArt {

void Show(engine::ui::Image* icon, int itemID);

}  // namespace ItemArt
