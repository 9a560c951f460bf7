#pragma once
// The presses and glows of the aid buttons on the match panel: the telescope button with its
// count, the regret button with its count, and the glows over them that a new turn puts out (the
// regret glow stays on when the cue ball has no direct shot).
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Text.h"

class GP_LineBtn : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text_count;
    bool IsTurnAIHit = false;

    void OnEnable() override;
    void OnDisable() override;
    // The telescope aid of the panel, except during the AI's turn.
    void OnBtn();

  private:
    void ShowCount();
    void OnCount(const std::any&) { ShowCount(); }
    void OnAITurn(const std::any&) { IsTurnAIHit = true; }
    void OnPlayerTurn(const std::any&) { IsTurnAIHit = false; }
};

class GP_RegretBallBtn : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text_count;

    void OnEnable() override;
    void OnDisable() override;
    // Click sound, then the regret aid of the panel.
    void OnBtn();

  private:
    void ShowCount();
    void OnCount(const std::any&) { ShowCount(); }
};

// A glow over an aid button whose canvas group each turn start sets.
class TurnGlowCtl : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::CanvasGroup> cg;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    virtual float AlphaAtTurnStart() const = 0;

  private:
    void OnStart(const std::any&);
};

// Put out at every turn start.
class GP_LineEffectCtl : public TurnGlowCtl {
  protected:
    float AlphaAtTurnStart() const override { return 0; }
};

// At every turn start: on when the cue ball has no direct shot at a target ball, else off.
class GP_RegretBallEffectCtl : public TurnGlowCtl {
  protected:
    float AlphaAtTurnStart() const override;
};
