#pragma once
// The map's shop entrance: its click opens the scripts' bag window. It looks locked until more than
// 8 level nodes are finished; the return to the map after a normal stage above 8 pops it open.
//
// The map's template carries it on a button: the button's image takes the icon sprites, text_sprite
// the caption sprites (index 0 the open look, 1 the locked look).
#include <any>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"

class ShopEnteranceCtrl : public engine::Behaviour {
  public:
    static constexpr int kOpenAfterNodes = 8;
    static constexpr float kPopTime = 0.5f;

    engine::Ref<engine::ui::Image> text_sprite;
    std::vector<std::shared_ptr<engine::Sprite>> icon_image;
    std::vector<std::shared_ptr<engine::Sprite>> text_iamge;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClick();
    bool IsOpen() const { return open_; }

  private:
    void ShowLook(size_t index);
    void OnNormalStageWinReturnMap(const std::any& o);
    void Listen(bool listen);

    bool open_ = false;
    bool listening_ = false;
};
