#pragma once
// The power slider of the match panel (0 to 100): dragging it pulls the cue back (DragPowSlot with the
// value), releasing it strikes (the cue's Power, then the Power event). It does nothing when released
// at 0 or on the AI's turn of a duel, and is not interactable from Power until PowerEnd or
// ClearStage, which also put it back to 0. Beside it two decorations pulse and move.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/CueAndTableArt.h"

class PowerSlotCtl : public engine::Behaviour,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler {
  public:
    static constexpr const char* kCueTextureFolder = "Textures/Cue/";
    // On the first node before the control tutorial is passed, weaker shots are refused.
    static constexpr float kGuideMinimum = 50;

    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> text_powValue;
    engine::Ref<engine::ui::Text> text_uiText;
    engine::Ref<engine::ui::Image> _fillColor;
    engine::Ref<engine::ui::Image> img_Cue;
    // The cue's drawn picture (its picture image is img_Cue); without it img_Cue shows the sprite.
    engine::Ref<CueArt> cueArt;
    bool isTouch = false;
    float oldValue = 0;
    bool isTurnAIHit = false;

    // OnSliderChange is bound to the slider's value changes in the template.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    virtual void OnSliderChange(float value);
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void ResetUI();
    void UpdateUI_Cue();

    // "37<size=20>%</size>".
    static std::string ValueText(float value);
    // Green at 0, through yellow, to red at 100: hue (1 - value / 100) x 0.3.
    static engine::Color FillColor(float value);

  private:
    void OnPower(const std::any&);
    void OnReset(const std::any&) { ResetUI(); }
    void OnSetCue(const std::any&) { UpdateUI_Cue(); }
    void OnIsTurnAIHit(const std::any&);
    void OnAIStageTurnPlayer(const std::any&);
    void OnAIStageLoadOK(const std::any&) { isTurnAIHit = false; }
    void OnSetCueInStage(const std::any&);
    void ShowCue(const std::string& id);
};

// Pulses its canvas group: the alpha runs between 0 and 1 at 0.8 per second.
class PowerSlotRedLight : public engine::Behaviour {
  public:
    static constexpr float kRate = 0.8f;

    bool show = false;
    engine::Ref<engine::ui::CanvasGroup> cg;

    void Awake() override;
    void Update() override;
};

// Moves its arrow down to y = -32 over 0.5 s, again and again.
class PowerArrowMove : public engine::Behaviour {
  public:
    void Awake() override;
};
