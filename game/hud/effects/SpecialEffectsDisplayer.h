#pragma once
// The match's short interface effects, on the match controller's object: the stage banner, a banner
// for each trick shot, the combo number with its rising sound, the all-combo effect of a win, the
// glow on the free-ball or regret button when the cue ball has no direct shot, the gold-combo
// effect and a burst at the pocket when target balls drop, and the notices of newly opened
// features. It only listens and shows; it changes no match state.
//
// The match controller opens it when it builds a stage and closes it when it clears one. From its
// first enabling it also hears ClearStage for good, so its effects go at every clear.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "core/GameEvent.h"
#include "core/WholeDefine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"

class SpecialEffectsDisplayer : public engine::Behaviour {
  public:
    static constexpr const char* kStageNum = "Prefabs/UIeffect/StageNum";
    static constexpr const char* kBarbBall = "Prefabs/UIeffect/SpecialBall/daogoujinqiu";
    static constexpr const char* kTurnOverBall = "Prefabs/UIeffect/SpecialBall/fandaijinqiu";
    static constexpr const char* kRelayBall = "Prefabs/UIeffect/SpecialBall/jielijinqiu";
    static constexpr const char* kManyBall = "Prefabs/UIeffect/SpecialBall/yiganduoqiu";
    static constexpr const char* kComboNum = "Prefabs/UIeffect/ComboNum";
    static constexpr const char* kAllCombo = "Prefabs/UIeffect/Level5";
    static constexpr const char* kGlow = "Prefabs/UIeffect/LightAm";
    static constexpr const char* kFreeBallOpen = "Prefabs/UIeffect/FreeBallOpen";
    static constexpr const char* kWhiteTrailer = "Prefabs/UIeffect/GetWhiteTrailer";
    static constexpr const char* kIntoBag = "Effect/BallBuff/IntoBagNormal";
    static constexpr const char* kBird1 = "Prefabs/UIeffect/bird1";
    static constexpr const char* kBird3 = "Prefabs/UIeffect/bird3";
    static constexpr const char* kGoldComboEffect = "Canvas/UIEffectContainer/GoldComboEffect";
    static constexpr float kComboSoundDelay = 0.3f;
    static constexpr float kNoticeDelay = 1.5f;
    static constexpr float kGlowTime = 1.0f;
    static constexpr float kGlowScale = 2.0f;
    // The pocket burst stands this far above the pocket's drop point.
    static constexpr float kIntoBagHeight = 3.0f;

    // Which button glows.
    static constexpr int kNoGlow = -1;
    static constexpr int kFreeBallGlow = 1;
    static constexpr int kRegretGlow = 2;

    engine::Ref<engine::Transform> tipsRoot;
    engine::Ref<engine::Animator> _animGoldEffect;
    // The last combo heard; 0 again once the gold combo stops.
    int combo = 0;
    engine::Ref<engine::ui::Button> regretUI;
    engine::Ref<engine::ui::Button> freeBallUI;
    engine::Ref<engine::GameObject> effectGo;
    int pos = kNoGlow;
    bool goldMode = false;

    void OnEnable() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const { return open; }

    engine::Animator* PlayGoldAnim();
    void StopGoldAnim();
    // The glow on a button.
    void PlayEffect(engine::Transform* parent);
    void DestroyEffectGo();
    // The effect of that path under tipsRoot (the pocket burst in the world, at its pocket).
    engine::GameObject* CreateEffects(const std::string& path,
                                      const WholeDefine::BallIntoBagParameter* pot = nullptr);
    engine::Routine PlaySE(int comboCount, float delay);
    // Shows the match panel with its fade and raises AIStageLoadOK.
    void GamePanelShow();
    void PlayBird();

    void OnRegretBtnClick();
    void OnFreeBallBtnClick();

  private:
    using Handler = void (SpecialEffectsDisplayer::*)(const std::any&);
    // The handlers Open adds, in that order, with their events.
    static const std::vector<std::pair<GameEvent, Handler>>& Handlers();

    void OnStageLoadComplete(const std::any&);
    void OnNothing(const std::any&) {}
    void OnBarbBall(const std::any&) { CreateEffects(kBarbBall); }
    void OnTurnOverBall(const std::any&) { CreateEffects(kTurnOverBall); }
    void OnRelayBall(const std::any&) { CreateEffects(kRelayBall); }
    void OnManyBall(const std::any&) { CreateEffects(kManyBall); }
    void OnCombo(const std::any& payload);
    void OnStageWin(const std::any& payload);
    void OnAddOpenUI(const std::any& payload);
    void OnAddTrailing(const std::any&);
    void OnStart(const std::any&);
    void OnPower(const std::any&) { DestroyEffectGo(); }
    void OnClearStage(const std::any&);
    void OnTargetBallIntoBag(const std::any& payload);
    void OnHitBallAnError(const std::any&) { StopGoldAnim(); }

    bool open = false;
    bool hearsClearStage = false;
};
