/*
 * Runs the build list from making its rows to placing the block. Start creates the rows and tells
 * each which town it serves; a click on a row stores its block in _curBlockVO, and both buttons
 * act on that and do nothing until it is set.
 */
#include "towns/build/BlocksCtrl.h"

#include <memory>
#include <string>

#include "engine/tween/UiTweens.h"
#include "map/popups/MapUIMgr.h"
#include "towns/build/BlockCtrl.h"
#include "towns/services/TownFactory.h"
#include "towns/services/TownManagerService.h"
#include "towns/templates/TownTemplatePaths.h"

void BlocksCtrl::OnAwake() {
    if (_btnBuild) _btnBuild->onClick.AddListener(this, &BlocksCtrl::OnBuild);
    if (_btnPreview) _btnPreview->onClick.AddListener(this, &BlocksCtrl::OnPreview);
}

void BlocksCtrl::Start() {
    InitView();
}

void BlocksCtrl::InitView() {
    _blocksCtrl = TownFactory::CreateBlocksComponent(content.Get());
    // An argument of another type leaves the default slot: no town, position 0.
    if (const auto* info = std::any_cast<BlockSlotInfo>(&_args)) _blockSlotInfo = *info;
    for (auto& row : _blocksCtrl) {
        if (!row) continue;
        row->onClicked.Add(this, &BlocksCtrl::Block_onClicked);
        // This overload sets only the built label, by comparing with the block the row already
        // holds.
        row->Init(_blockSlotInfo.townID);
    }
    if (scrollView && scrollView->content) engine::TweenAnchorPosY(scrollView->content.Get(), 0, kScrollTime);
    SetSetected(false);
}

void BlocksCtrl::Block_onClicked(BlockVO vo) {
    _curBlockVO = vo;
    // Every row is visited, so the old choice loses its mark in the same pass that marks the new
    // one. Clicking the chosen row again changes nothing.
    for (auto& row : _blocksCtrl) {
        if (!row || !row->_selected) continue;
        if (row->BlockID() != vo.blockID) {
            row->_selected->SetActive(false);
            continue;
        }
        if (row->_selected->activeSelf()) continue;
        row->_selected->SetActive(true);
        if (_txtCost) _txtCost->SetText(std::to_string(vo.cost));
        SetSetected(true);
    }
}

void BlocksCtrl::SetSetected(bool selected) {
    if (_selected) _selected->SetActive(selected);
    if (_unSelected) _unSelected->SetActive(!selected);
}

void BlocksCtrl::OnBuild() {
    // A locked block may be chosen (to see its price or preview) but not built.
    if (!_curBlockVO || !_curBlockVO->isUnlocked) return;
    // A refused build leaves the list open with the choice intact.
    if (TownManagerService().BuildBlock(_blockSlotInfo.townID, _blockSlotInfo.slotPos, _curBlockVO->blockID))
        CloseWindow();
}

void BlocksCtrl::OnPreview() {
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups || !_curBlockVO) return;
    // The close callback needs the popup, which does not exist until the call below returns. So an
    // empty reference is shared with the callback first and filled in afterwards. The empty town
    // ID makes the popup preview the block and not a slot.
    auto popup = std::make_shared<engine::Ref<PopupWindow>>();
    *popup = popups->PopupWindowGlobal(std::string(TownTemplatePaths::BuildingView),
                                       BuildingPreviewInfo{"", -1, _curBlockVO->blockID}, {[popup] {
                                           if (*popup) (*popup)->CloseWindow();
                                       }});
    preview_ = popup->Get();
}
