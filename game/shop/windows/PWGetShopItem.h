#pragma once
// The purchase popup: the picture of what was bought and, for a consumable, how many. Its argument
// is the ShopItemInfo of BoughtShopItem; its one button (the whole screen) runs the close action.
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/PopupWindow.h"

class PWGetShopItem : public PopupWindow {
  public:
    engine::Ref<engine::ui::Image> _imgItem;
    engine::Ref<engine::ui::Text> _txtAmount;
    engine::Ref<engine::ui::Text> close_text;
    // What was bought, by name (optional).
    engine::Ref<engine::ui::Text> _txtName;

    void Init(std::any arg, std::vector<CallBack> callBacks) override;
};
