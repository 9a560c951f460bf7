#pragma once
// One town's row of the towns panel: its title, the unlock hint over a locked town, and its slot
// views; an empty slot's tap goes on to onOpenBlocks.
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Text.h"
#include "towns/model/TownVOs.h"

class BlockSlotCtrl;

class TownSlotCtrl : public engine::Behaviour {
  public:
    engine::Event<SlotVO> onOpenBlocks;

    engine::Ref<engine::ui::Text> _txtTownTitle;
    engine::Ref<engine::ui::Text> _txtUnlockTip;
    engine::Ref<engine::GameObject> _unlockMask;
    engine::Ref<engine::Transform> _blockContent;
    std::vector<engine::Ref<BlockSlotCtrl>> list;
    TownVO _townVO;

    void Awake() override;
    void OnDestroy() override;

    void Init(const TownVO& vo);
    void UpdateSlot(const TownVO& vo);
    void OnTownUnlocked(const std::any& payload);
    // Gold per second of its slots (0 before Init).
    float GetProduce() const;
    void OnOpenBlocksList(SlotVO vo);
};
