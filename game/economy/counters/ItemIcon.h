#pragma once
// An item's icon "GameItem/<id>" on an image: its picture where it has one, else the drawn item art
// (a coin, a diamond, a bolt, or a panel with the item's name).
namespace engine::ui {
class Image;
}

namespace ItemIcon {

// nativeSize: the image takes the sprite's size and pivot; without a sprite it keeps its own.
void Show(engine::ui::Image* image, int itemID, bool nativeSize);

}  // namespace ItemIcon
