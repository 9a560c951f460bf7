#pragma once
// The lobby's golden-cup box button: "cups/needed" for the next box, a glow while a box waits to be
// claimed; a tap claims it (the reward popup opens) or, with none waiting, previews the next box's
// reward (up to box 21).
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/model/nodes/NodesModel.h"
#include "rewards/boxes/BoxModel.h"
#include "ui/PopupWindow.h"

class BoxCtrl : public engine::Behaviour, public INodesListener {
  public:
    static constexpr int kLastPreviewBox = 21;
    static constexpr float kRefreshDelay = 0.5f;

    std::unique_ptr<BoxModel> _boxModel;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::GameObject> _light;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _getAble;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _num;
    engine::Ref<PopupWindow> _popupWindow;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void UpdateBox();
    std::string GetText() const;
    void Claim();

    void OnNodeFinished(Velmora::GameModule::StandardNode&) override {}
    void OnNodeActived(Velmora::GameModule::StandardNode&) override {}
};
