#pragma once
// The lobby button of the collection: while a new cue or table is waiting its new-item marks show
// and a glow ("Prefabs/UIeffect/LightAm") pulses on it; a click removes the glow.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"

class ButtonCue : public engine::Behaviour {
  public:
    static inline const std::string kGlowTemplate = "Prefabs/UIeffect/LightAm";

    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Image> newImage;
    engine::Ref<engine::ui::Image> newImage2;
    engine::Ref<engine::GameObject> effectGo;
    bool isHide = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnClick();
    // Restores the new-item look; Hide clears it and marks the button hidden.
    void Show();
    void Hide();

  private:
    void MakeGlow();
    void DestroyGlow();
};
