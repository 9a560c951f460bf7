#pragma once
// The stage editor's list window: one item per stage of the shown type (its id), then "new", a
// switch button for the type and a close button. Items are made at each fill and destroyed at each
// clear; the editor listens to the four events while the window is open.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "stages/config/StageLoader.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class StageListComponent : public engine::Behaviour {
  public:
    // The name of an item's preview picture.
    static constexpr const char* kPreview = "preview";

    std::function<void(int)> onStageClick;
    std::function<void()> onNewClick;
    std::function<void()> onSwitchClick;
    std::function<void()> onCloseClick;

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> switchBtn;
    // The items shown, "new" last; each item's label is its id.
    std::vector<engine::Ref<engine::ui::Button>> stages;

    // The window under parent (the canvas), hidden.
    static StageListComponent* Create(engine::Transform* parent);

    void OpenList(const std::optional<StageLoader::StageList>& list, const engine::Color& color);
    void ResetList(const std::optional<StageLoader::StageList>& list, const engine::Color& color);
    void CloseList();
    void OnSwitchBtnClick();
    void SetSwithBtnText(const std::string& text);
    // A stage made later, placed before "new".
    void InsertStage(int stageID);
    int GetStageCount() const { return static_cast<int>(stages.size()); }
    // The labels of the items, in order.
    std::vector<std::string> Labels() const;

  private:
    void Clear();
    void InitList(const std::optional<StageLoader::StageList>& list, const engine::Color& color);
    engine::ui::Button* AddItem(const std::string& label, const engine::Color& color);
    // The stage's preview picture on its item, when the data folder holds one.
    void AddPreview(engine::ui::Button& item, const Stage& stage);
    void Layout();
};
