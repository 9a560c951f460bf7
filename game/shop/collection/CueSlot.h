#pragma once
// One cue of the collection's cue side: its picture (unlocked when owned or next to unlock), the
// frame of an owned cue and the mark of the equipped one, or the golden cups it needs. A tap equips
// an owned cue; a cue the player does not own only shows its cup requirement.
#include <any>
#include <memory>

#include "data/config/Cue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/CueAndTableArt.h"

class CueSlot : public engine::Behaviour {
  public:
    std::shared_ptr<Cue> cue;
    engine::Ref<engine::GameObject> selectFrame;
    engine::Ref<engine::GameObject> select;
    engine::Ref<CueArt> rawImage;
    engine::Ref<engine::GameObject> go_cup;
    engine::Ref<engine::ui::Text> text_needCupCount;
    engine::Ref<engine::ui::Button> button;
    // The cue's name (optional).
    engine::Ref<engine::ui::Text> text_name;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(std::shared_ptr<Cue> row);
    void Refresh();
    void OnClick();

  private:
    void OnSetCue(const std::any&) { Refresh(); }
};
