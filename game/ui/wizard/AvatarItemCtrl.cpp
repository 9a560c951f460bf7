/*
 * Passes the item's toggle changes on as select and unselect events carrying its Index, while a
 * tap on the icon can only switch the toggle on.
 */
#include "ui/wizard/AvatarItemCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/controls/ToggleGroup.h"

void AvatarItemCtrl::Awake() {
    toggle = GetComponentInChildren<engine::ui::Toggle>(true);
    if (toggle) {
        // The group is looked up on the parent, so the item must already hang under the row's
        // content when it wakes; otherwise it joins no group.
        if (engine::Transform* parent = transform()->parent())
            if (auto* group = parent->GetComponent<engine::ui::ToggleGroup>()) toggle->SetGroup(group);
        toggle->onValueChanged.AddListener(this, &AvatarItemCtrl::OnToggle);
    }
    if (iconButton) iconButton->onClick.AddListener(this, &AvatarItemCtrl::OnIconClick);
}

void AvatarItemCtrl::SwitchOn() {
    if (toggle) toggle->SetIsOn(true);
}

void AvatarItemCtrl::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (!icon) return;
    // A missing picture leaves the icon empty rather than a white square.
    icon->SetColor(sprite ? engine::Color::white : engine::Color::clear);
    icon->SetSprite(std::move(sprite));
}

void AvatarItemCtrl::OnToggle(bool on) {
    if (on) {
        onSelect.Invoke(Index);
    } else {
        onUnSelect.Invoke(Index);
    }
}
