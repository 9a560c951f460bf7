#pragma once
// The ball templates' list window: one item per saved template (its id and picture), then "new",
// and a close button. A click selects an item (its selection frame shows) and tells the editor.
#include <functional>
#include <optional>
#include <vector>

#include "editor/templates/BallTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class BallTemplateComponent : public engine::Behaviour {
  public:
    std::function<void(BallTemplateComponent*)> onClicked;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> text;
    // 0 on the "new" item.
    int templateID = 0;
    // Hidden while the template has no picture.
    engine::Ref<engine::ui::Image> preview;
    engine::Ref<engine::GameObject> _imgSelection;

    void OnEnable() override { Select(false); }
    void Select(bool selected);
    bool IsSelected() const;
    void OnButtonClick();
};

class BallTemplateListComponent : public engine::Behaviour {
  public:
    std::function<void(BallTemplateComponent*)> onTemplateClick;
    std::function<void(BallTemplateComponent*)> onNewClick;
    std::function<void()> onCloseClick;

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::ui::Button> closeBtn;
    // The items shown, "new" last.
    std::vector<engine::Ref<BallTemplateComponent>> templates;

    // The window under parent (the canvas), hidden.
    static BallTemplateListComponent* Create(engine::Transform* parent);

    void OpenList(const std::optional<std::vector<BallTemplate>>& list);
    // An item made later (a new template), placed before "new".
    void InsertTemplate(BallTemplateComponent* item);
    // Selects the clicked item's id and raises onTemplateClick.
    void Com_onClicked(BallTemplateComponent* item);
    void CloseList();
    // The labels of the items, in order.
    std::vector<std::string> Labels() const;

  private:
    void Clear();
    void InitList(const std::optional<std::vector<BallTemplate>>& list);
    void AddTemplate(BallTemplateComponent* item);
    void Layout();
};
