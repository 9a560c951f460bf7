#pragma once
// The growth frame of an aid whose level raises a limit (the regret balls, the free balls): the
// level, the limit now and after the next level, the price of the next level with its upgrade
// button, and a bobbing arrow ("arrow" tweens, shared by both frames). From the top level on it shows
// "Lv.Max" and no button.
#include <any>

#include "core/GameEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

class CW_ArrowCultivateFrame : public engine::Behaviour {
  public:
    static constexpr int kTopLevelTest = 8;  // a level above this is the top
    static constexpr float kArrowLift = 10;

    engine::Ref<engine::ui::Text> text_lv;
    engine::Ref<engine::GameObject> go_arrow;
    engine::Ref<engine::GameObject> go_img;
    engine::Ref<engine::ui::Text> text_now;
    engine::Ref<engine::ui::Text> text_next;
    engine::Ref<engine::ui::Text> text_gold;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> levelUpEffect;
    engine::Ref<engine::ui::Button> btnLvUp;
    engine::Vector3 orignPos;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();

  protected:
    virtual int Level() const = 0;
    virtual int Price() const = 0;
    virtual int Limit() const = 0;
    virtual void LevelUp() const = 0;
    virtual GameEvent LevelEvent() const = 0;
    // Below the top level the regret-ball frame shows its arrow picture again; the free-ball frame
    // leaves it as it is.
    virtual bool ShowsImageBelowTop() const { return true; }
    virtual void OnUpgradeClicked() = 0;

    // The upgrade: refused at the top level or without the gold (unless free).
    void Upgrade(bool isFree);

  private:
    void OnChanged(const std::any&) { Refresh(); }
};

class CW_RegretBallCultivateFrame : public CW_ArrowCultivateFrame {
  public:
    // isFree skips the charge.
    void OnBtn_UpLv(bool isFree) { Upgrade(isFree); }

  protected:
    int Level() const override;
    int Price() const override;
    int Limit() const override;
    void LevelUp() const override;
    GameEvent LevelEvent() const override { return GameEvent::PO_UpLv_RegretBall; }
    void OnUpgradeClicked() override { OnBtn_UpLv(false); }
};

class CW_FreeBallCultivateFrame : public CW_ArrowCultivateFrame {
  public:
    void OnBtn_UpLv() { Upgrade(false); }

  protected:
    int Level() const override;
    int Price() const override;
    int Limit() const override;
    void LevelUp() const override;
    GameEvent LevelEvent() const override { return GameEvent::PO_UpLv_FreeBall; }
    bool ShowsImageBelowTop() const override { return false; }
    void OnUpgradeClicked() override { OnBtn_UpLv(); }
};
