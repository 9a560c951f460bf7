#pragma once
// Red dots. The growth button's dot shows while the telescope, the free ball or the regret ball can
// be upgraded with the gold the player has (the lives never light it); while shown, the up arrow
// beside it scrolls.
#include <any>

#include "engine/core/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/RawImage.h"

class RedPointBase : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::CanvasGroup> cg;
    engine::TweenerPtr tw;
    bool isShow = false;

    virtual void UpdateRedPoint() = 0;
    void Show();
    void Hide();
};

class RedPoint_Cultivate : public RedPointBase {
  public:
    static constexpr float kScrollSpeed = 0.5f;

    engine::Ref<engine::ui::RawImage> upImage;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void UpdateRedPoint() override;

  private:
    void OnChanged(const std::any&) { UpdateRedPoint(); }
};
