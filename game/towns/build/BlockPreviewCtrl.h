#pragma once
// One tile of the level preview: a picture stage of a block with its level, lit when it is the
// slot's current stage, locked while the slot is below it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class BlockPreviewCtrl : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Image> _imgIcon;
    engine::Ref<engine::ui::Text> _txtLevel;
    engine::Ref<engine::GameObject> _locked;
    engine::Ref<engine::GameObject> _light;

    void SetImage(std::shared_ptr<engine::Sprite> sprite) {
        if (_imgIcon) _imgIcon->SetSprite(std::move(sprite));
    }
    void SetLevelText(int level) {
        if (_txtLevel) _txtLevel->SetText("等级：" + std::to_string(level));
    }
    void SetLight(bool on) {
        if (_light) _light->SetActive(on);
    }
    void SetLocked(bool locked) {
        if (_locked) _locked->SetActive(locked);
    }
};
