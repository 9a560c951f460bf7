/*
 * Switches a map button between an open and a locked look by counting the finished level nodes
 * each time the object is enabled. While locked, it subscribes to the return-to-map event, and a
 * stage number above the threshold pops the button up in its open look. The look does not gate the
 * click, which opens the bag window in either state.
 */
#include "shop/windows/ShopEnteranceCtrl.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "map/model/GameDataModel.h"
#include "script/LuaTools.h"

namespace {

size_t FinishedNodes() {
    GameDataModel* owner = GameDataModel::Instance();
    return owner && owner->_nodesModel ? owner->_nodesModel->GetFinishedNodes(true).size() : 0;
}

}  // namespace

void ShopEnteranceCtrl::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener(this, &ShopEnteranceCtrl::OnClick);
}

void ShopEnteranceCtrl::OnClick() {
    LuaTools::Instance().ShowBagsWindow();
}

void ShopEnteranceCtrl::OnEnable() {
    // Strictly more than 8: with 8 finished nodes it still looks locked, with 9 it looks open and
    // needs no subscription.
    if (FinishedNodes() > static_cast<size_t>(kOpenAfterNodes)) {
        ShowLook(0);
        return;
    }
    ShowLook(1);
    Listen(true);
}

void ShopEnteranceCtrl::OnDisable() {
    Listen(false);
}

void ShopEnteranceCtrl::Listen(bool listen) {
    // A repeated call does nothing, so OnDisable can follow an event handler that has already
    // unsubscribed.
    if (listen == listening_) return;
    listening_ = listen;
    if (listen) {
        EventMgr::Add(GameEvent::NormalStageWinReturnMap, this,
                      &ShopEnteranceCtrl::OnNormalStageWinReturnMap);
    } else {
        EventMgr::Remove(GameEvent::NormalStageWinReturnMap, this,
                         &ShopEnteranceCtrl::OnNormalStageWinReturnMap);
    }
}

void ShopEnteranceCtrl::ShowLook(size_t index) {
    open_ = index == 0;
    if (auto* image = GetComponent<engine::ui::Image>(); image && index < icon_image.size()) {
        image->SetSprite(icon_image[index]);
        image->SetNativeSize();
    }
    if (text_sprite && index < text_iamge.size()) {
        text_sprite->SetSprite(text_iamge[index]);
        text_sprite->SetNativeSize();
    }
}

void ShopEnteranceCtrl::OnNormalStageWinReturnMap(const std::any& o) {
    const int* stage = std::any_cast<int>(&o);
    if (!stage) return;
    if (*stage > kOpenAfterNodes) {
        // The scale starts at zero so that the tween grows the button from nothing; OutBack
        // overshoots full size before settling.
        transform()->SetLocalScale(engine::Vector3::zero);
        engine::TweenScale(transform(), engine::Vector3::one, kPopTime)->SetEase(engine::Ease::OutBack);
        ShowLook(0);
    }
    Listen(false);
}
