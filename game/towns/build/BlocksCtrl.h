#pragma once
// The build list popup ("Town/BuildList"; argument a BlockSlotInfo): a row per block. Choosing a row
// shows its build cost; the build button builds the chosen block into the slot (and closes the list
// when it was built), the preview button opens the block's level preview.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/graphics/Text.h"
#include "towns/build/TownPopupArgs.h"
#include "towns/model/TownVOs.h"
#include "ui/PopupWindow.h"

class BlockCtrl;

class BlocksCtrl : public PopupWindow {
  public:
    static constexpr float kScrollTime = 0.1f;

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::ui::ScrollRect> scrollView;
    engine::Ref<engine::GameObject> _selected;
    engine::Ref<engine::GameObject> _unSelected;
    engine::Ref<engine::ui::Text> _txtCost;
    engine::Ref<engine::ui::Button> _btnBuild;
    engine::Ref<engine::ui::Button> _btnPreview;
    std::vector<engine::Ref<BlockCtrl>> _blocksCtrl;
    std::optional<BlockVO> _curBlockVO;
    BlockSlotInfo _blockSlotInfo;

    void OnAwake() override;
    void Start() override;

    void InitView();
    void Block_onClicked(BlockVO vo);
    void SetSetected(bool selected);

  private:
    void OnBuild();
    void OnPreview();
    engine::Ref<PopupWindow> preview_;
};
