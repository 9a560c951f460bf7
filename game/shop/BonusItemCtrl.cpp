/*
 * Passes an icon, a text and a completed mark to the item's parts, skipping any part not set.
 */
#include "shop/BonusItemCtrl.h"

void BonusItemCtrl::SetIcon(std::shared_ptr<engine::Sprite> sp) {
    if (_imgIcon) _imgIcon->SetSprite(std::move(sp));
}

void BonusItemCtrl::SetText(const std::string& value) {
    if (_text) _text->SetText(value);
}

void BonusItemCtrl::ShowComplete(bool complete) {
    if (_goComplete) _goComplete->SetActive(complete);
}
