#pragma once
// The boss button of the map: locked until normal stage 14 is won (then for good), it opens the boss
// window.
#include <any>
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"

class OpenBossWindow : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> label;
    engine::Ref<engine::ui::Image> icon;
    // Locked, unlocked.
    std::array<std::shared_ptr<engine::Sprite>, 2> iconSprites;
    // Drawn in the icon's place while its sprite has no picture: locked, then unlocked.
    std::array<engine::Ref<engine::GameObject>, 2> iconArt;
    int finishedNodes = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OpenWindow();
    void Refresh();

  private:
    void CountFinishedNodes();
    void OnNormalStageWinReturnMap(const std::any& argument);
    bool listening = false;
};
