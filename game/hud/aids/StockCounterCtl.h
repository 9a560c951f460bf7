#pragma once
// The stock counter of an in-match aid (regret balls, free balls): a face for none, some and a full
// stock, the text "count/limit" ("Free" while the player is before the level chain's start), a gain
// animation on the "full" and "not full" announcements and a use animation.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "core/GameEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class StockCounterCtl : public engine::Behaviour {
  public:
    static constexpr float kAnimationTime = 1.0f;

    engine::Ref<engine::ui::Image> img;
    // Empty, some, full.
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;
    engine::Ref<engine::ui::Text> text_count;
    engine::Ref<engine::Animator> getAnimator;
    engine::Ref<engine::Animator> useAnimator;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateUI();

  protected:
    struct Events {
        GameEvent add;
        GameEvent full;
        GameEvent notFull;
    };
    virtual Events CounterEvents() const = 0;
    virtual int Count() const = 0;
    virtual int Limit() const = 0;
    // Whether the use animation follows an add event with this payload (else PO_UseFreeBall plays it).
    virtual bool UsedBy(const std::any& addPayload) const = 0;
    virtual bool UsedByFreeBall() const = 0;

  private:
    void OnAdd(const std::any& payload);
    void OnFull(const std::any&) { PlayGain(2); }
    void OnNotFull(const std::any&) { PlayGain(1); }
    void OnUseFreeBall(const std::any&);
    void PlayGain(int level);
    void PlayUse();
};

class RegretBallBtnCtl : public StockCounterCtl {
  protected:
    Events CounterEvents() const override;
    int Count() const override;
    int Limit() const override;
    bool UsedBy(const std::any& addPayload) const override;
    bool UsedByFreeBall() const override { return false; }
};

class FreeBallBtnCtl : public StockCounterCtl {
  protected:
    Events CounterEvents() const override;
    int Count() const override;
    int Limit() const override;
    bool UsedBy(const std::any&) const override { return false; }
    bool UsedByFreeBall() const override { return true; }
};
