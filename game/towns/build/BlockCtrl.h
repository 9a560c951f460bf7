#pragma once
// One row of the build list: a block's picture, name and production, its lock (the stage that
// unlocks it, or its diamond price with a buy button), and whether the town already holds it.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "towns/model/TownVOs.h"

class BlockCtrl : public engine::Behaviour {
  public:
    static inline const engine::Color kBuiltColor{1, 1, 0, 1};
    static inline const engine::Color kCanBuildColor{0, 1, 1, 1};

    engine::Event<BlockVO> onClicked;

    engine::Ref<engine::GameObject> _locked;
    engine::Ref<engine::GameObject> _unlocked;
    engine::Ref<engine::GameObject> _selected;
    engine::Ref<engine::GameObject> _unlockTipStage;
    engine::Ref<engine::GameObject> _unlockTipDiamond;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Button> _btnDiamondUnlcok;
    engine::Ref<engine::ui::Text> _txtName;
    engine::Ref<engine::ui::Text> _txtProduce;
    engine::Ref<engine::ui::Text> _txtUnlockTips;
    engine::Ref<engine::ui::Text> _txtUnlockDiamond;
    engine::Ref<engine::ui::Text> _txtHasBuilded;
    engine::Ref<engine::ui::Image> _imgBlcok;
    BlockVO _vo;

    const std::string& BlockID() const { return _vo.blockID; }

    void Awake() override;
    void OnDestroy() override;

    void Init(const BlockVO* vo);
    void Init(const BlockVO& vo) { Init(&vo); }
    // "Built" when a built slot of the town holds the block, else "Can build"; a town with nothing
    // built keeps the template's label.
    void Init(const std::string& townID);
    void SetLocked(bool locked);
    void OnBlockUnlocked(const std::any& payload);

  private:
    void OnButton();
    void OnDiamondUnlock();
    bool diamondBound_ = false;
};
