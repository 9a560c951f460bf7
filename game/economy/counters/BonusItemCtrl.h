#pragma once
// The reward widget of the map popups (template "Maps/BonusItem"): an item's icon, its amount and a
// mark shown once the reward has been received. Its users create it and fill it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class BonusItemCtrl : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Image> _imgIcon;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::GameObject> _goComplete;

    void SetIcon(std::shared_ptr<engine::Sprite> sp) {
        if (_imgIcon) _imgIcon->SetSprite(std::move(sp));
    }
    void SetText(const std::string& value) {
        if (_text) _text->SetText(value);
    }
    void ShowComplete(bool complete) {
        if (_goComplete) _goComplete->SetActive(complete);
    }
};
