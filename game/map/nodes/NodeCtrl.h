#pragma once
// The base of the level-node views of a map page. It carries the node's uid and model node, turns a
// tap into the "Not activated" tip or the view's own action, and raises the two events through
// which the page learns that a stage was launched and that a finish animation has ended.
//
// A node opens when its uid is at most the normal-stage progress + 1: the normal report sets the
// progress to the stage won, so the node after the last win is the one to play next.
#include <memory>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "ui/PopupWindow.h"

class NodeCtrl : public engine::Behaviour {
  public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    engine::Event<const std::string&> onNodeConfirmed;
    engine::Event<NodeCtrl*> onFinishAnimCompleted;

    std::string uid;
    engine::Ref<engine::ui::Image> _imgHolder;
    Sprites _arrHolderSprites;
    engine::Ref<engine::ui::Button> _btn;
    std::shared_ptr<Velmora::GameModule::StandardNode> _nodeData;
    engine::Ref<PopupWindow> _popupWindow;

    void Awake() override;

    virtual void SetSprites(const Sprites& sprites) {}
    virtual void OnValidClicked() {}
    virtual void InitNode(std::shared_ptr<Velmora::GameModule::StandardNode> node) {
        _nodeData = std::move(node);
    }
    virtual void PlayActived() {}
    virtual void PlayFinished() {}

    void SetHolderSprites(const Sprites& sprites) { _arrHolderSprites = sprites; }
    void Notify() { onNodeConfirmed.Invoke(uid); }
    void NotifyFinishAnimCompleted() { onFinishAnimCompleted.Invoke(this); }

    // Whether a node of that uid may be entered at that progress.
    static bool IsOpen(const std::string& nodeUID, int progress);

  protected:
    void OnClicked();
};
