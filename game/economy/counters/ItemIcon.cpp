/*
 * Looks up an item's sprite by its id and puts it on the image, then hands the image to
 * ItemArt::Show for the rest.
 */
#include "economy/counters/ItemIcon.h"

#include <memory>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "ui/ItemArt.h"
#include "ui/SpriteAtlas.h"

namespace ItemIcon {

void Show(engine::ui::Image* image, int itemID, bool nativeSize) {
    if (!image) return;
    std::shared_ptr<engine::Sprite> sprite = LoadSpriteIfPresent("GameItem/" + std::to_string(itemID));
    if (nativeSize && sprite) {
        // The sprite's pivot is kept as a fraction of its size.
        image->rectTransform()->SetPivot({sprite->pivotX, sprite->pivotY});
        image->SetSprite(sprite);
        // The size comes from the sprite the image holds, so the sprite is set first.
        image->SetNativeSize();
    } else {
        // A null sprite is set too, which takes off the picture of an item shown before.
        image->SetSprite(sprite);
    }
    ItemArt::Show(image, itemID);
}

}  // namespace ItemIcon
