/*
 * Fills the purchase popup from the ShopItemInfo it is opened with. The base Init takes the
 * argument first, because the rest reads it back from _args.
 */
#include "shop/windows/PWGetShopItem.h"

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/ShopItemInfo.h"
#include "shop/model/ShopIcons.h"

void PWGetShopItem::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(std::move(arg), std::move(callBacks));
    if (close_text) close_text->SetText(LocalText("Click to close"));
    const auto* info = std::any_cast<ShopItemInfo>(&_args);
    // Any other argument type is logged and leaves the item fields untouched.
    if (!info) {
        engine::Log::Error("PWGetShopItem: the argument is not a shop purchase");
        return;
    }
    const std::string name = ShopIcons::ItemName(info->itemID);
    if (_imgItem) {
        _imgItem->SetSprite(ShopIcons::Picture(info->iconName, name, 300));
        // The native size comes from the sprite, so the sprite has to be set first.
        _imgItem->SetNativeSize();
    }
    if (_txtName) _txtName->SetText(name);
    if (_txtAmount) {
        _txtAmount->gameObject()->SetActive(info->itemType != "1");
        _txtAmount->SetText(std::to_string(info->count));
    }
}
