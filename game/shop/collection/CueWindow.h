#pragma once
// The cue side of the collection: one slot per cue of the cue table and the equipped cue shown
// large. A new equipped cue (PO_SetCue) shows again.
#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "shop/collection/CueSlot.h"
#include "ui/CueAndTableArt.h"
#include "ui/WindowBase.h"

class CueWindow : public WindowBase {
  public:
    static constexpr float kSlotHeight = 162;
    static constexpr float kParticleScale = 0.2f;
    static inline const engine::Vector3 kModelPosition{0, 0, -12};

    engine::Ref<engine::GameObject> slotTemplate;
    engine::Ref<engine::Transform> container;
    std::vector<engine::Ref<CueSlot>> cueSlotList;
    // The model of the equipped cue ("Prefabs/Cue/<id>"), when there is one.
    engine::Ref<engine::GameObject> go_cue;
    engine::Ref<engine::Transform> cueContainer;
    // The equipped cue's picture.
    engine::Ref<CueArt> cueArt;
    // To the table side.
    engine::Ref<engine::ui::Button> btnTable;

    void OnEnable() override;
    void OnDisable() override;

    // The slot at index; null past the end.
    CueSlot* GetSlot(int index) const;
    void ShowCue();

  private:
    void BuildSlots();
    void OnSetCue(const std::any&) { ShowCue(); }
};
