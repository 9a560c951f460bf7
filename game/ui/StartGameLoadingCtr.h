#pragma once
// The loading screen's pictures: a first start shows g1, a later one g2 with the picture of the
// player's unlocked scene.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"

class StartGameLoadingCtr : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> g1;
    engine::Ref<engine::GameObject> g2;
    std::vector<std::shared_ptr<engine::Sprite>> bg_list;
    engine::Ref<engine::ui::Image> bg_image;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPlayerInfoInitFinish(const std::any&);
};
