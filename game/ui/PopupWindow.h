#pragma once
// The base of popups made on demand from a template: given one argument and one action per button.
// When the popup wakes, button i of _btnList is bound to run _callBacks[i], read at click time, so
// the actions that Init stores afterwards are the ones that run.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/controls/Button.h"

class PopupWindow : public engine::Behaviour {
  public:
    using CallBack = std::function<void()>;

    std::vector<CallBack> _callBacks;
    // The popup's buttons in order, set in the template.
    std::vector<engine::Ref<engine::ui::Button>> _btnList;
    std::any _args;

    // Binds the buttons, then runs OnAwake. Subclasses put their waking steps in OnAwake.
    void Awake() override;

    virtual void OnAwake() {}
    // Stores the argument and the actions; subclasses read their argument here, calling this first.
    virtual void Init(std::any arg, std::vector<CallBack> callBacks);
    // Destroys the popup's object.
    virtual void CloseWindow();

    // The button at index, or null outside the list.
    engine::ui::Button* GetButton(int index) const;
    // The picture of the button's image.
    void SetButtonSprite(int index, std::shared_ptr<engine::Sprite> sprite);
    // The picture of the image on the button's first child (button labels are pictures).
    void SetButtonText(int index, std::shared_ptr<engine::Sprite> content);
    void SetButtonActive(int index, bool active);

  private:
    void OnButton(size_t index);
};
