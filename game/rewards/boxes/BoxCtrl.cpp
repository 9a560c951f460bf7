/*
 * Keeps the button in step with the stored boxes: label, glow and animator flag all come from the
 * model on each refresh. A tap asks the model to claim first and previews the next reward when
 * nothing was claimed. Awake makes the model, which the other methods need; without it they leave
 * the screen as it is.
 */
#include "rewards/boxes/BoxCtrl.h"

#include "map/popups/MapItemFactory.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"
#include "rewards/boxes/BoxBonusTable.h"
#include "rewards/boxes/BoxFactory.h"
#include "ui/ItemArt.h"
#include "ui/SpriteAtlas.h"

void BoxCtrl::Awake() {
    _boxModel = BoxFactory::CreateBoxModel();
}

void BoxCtrl::Start() {
    UpdateBox();
}

void BoxCtrl::OnEnable() {
    // Start runs once, so this delayed refresh is the one that updates a button shown again.
    Invoke(&BoxCtrl::UpdateBox, kRefreshDelay);
}

std::string BoxCtrl::GetText() const {
    if (!_boxModel) return "";
    return std::to_string(_boxModel->GetCurGoldCount()) + "/" +
           std::to_string(_boxModel->GetNeedGoldCount(_boxModel->GetNextBoxUID()));
}

void BoxCtrl::UpdateBox() {
    if (!_boxModel) return;
    if (_text) _text->SetText(GetText());
    const bool claimable = _boxModel->GetValidBox().has_value();
    if (_light) _light->SetActive(claimable);
    if (_getAble) _getAble->SetBool("getAble", claimable);
}

void BoxCtrl::Claim() {
    if (!_boxModel) return;
    if (auto reward = _boxModel->Claim()) {
        MapUIMgr* popups = MapUIMgr::Instance();
        if (popups) {
            // The close callback is built before the window exists, so both share a holder that is
            // filled when the call returns.
            auto holder = std::make_shared<engine::Ref<PopupWindow>>();
            *holder =
                popups->PopupWindow(MapTemplatePaths::RewardsWindow, BoxItemBonusList{*reward}, {[holder] {
                                        if (*holder) (*holder)->CloseWindow();
                                    }});
            _popupWindow = holder->Get();
        }
        UpdateBox();
        return;
    }
    if (_animator) _animator->SetTrigger("click");
    const std::string next = _boxModel->GetNextBoxUID();
    // With box 21 claimed, next is "22" and the tap ends at the click animation.
    if (std::atoi(next.c_str()) > kLastPreviewBox) return;
    auto table = BoxBonusTable::Open();
    const int item = table->GetValue<int>(next, "item");
    const int amount = table->GetValue<int>(next, "itemAmount");
    if (_icon) {
        _icon->SetSprite(LoadSpriteIfPresent("GameItem/" + std::to_string(item)));
        ItemArt::Show(_icon.Get(), item);
    }
    if (_num) _num->SetText(std::to_string(amount));
}
