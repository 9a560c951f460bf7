#pragma once
// The wizard's row of icons for the current step: one item per id of the step's list, the pick
// switched on, the title naming the kind. A pick can be replaced but not removed.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Text.h"
#include "ui/wizard/AvatarItemCtrl.h"
#include "ui/wizard/PeriodModel.h"

class AvatarListCtrl : public engine::Behaviour, public IPeriodListener, public IListListener {
  public:
    // Position 0 for tables and rooms, position 1 for cues.
    std::vector<engine::Ref<engine::GameObject>> itemTemplates;
    engine::Ref<engine::Transform> content;
    std::vector<engine::Ref<AvatarItemCtrl>> _itemList;
    ListDataModel* _model = nullptr;
    engine::Ref<engine::ui::Text> titleTxt;

    void OnPeriodChanged(PeriodModel::SelectPeriod curPeriod, bool isLast) override;
    void OnItemSelected(int) override {}
    void SetData(ListDataModel& model) override { _model = &model; }

    // The icon of an id of a kind; none for another kind or a missing picture.
    static std::shared_ptr<engine::Sprite> LoadSprite(ListDataModel::DataType kind, int id);
    static const char* KindName(ListDataModel::DataType kind);

  private:
    void OnSelect(int index);
    void OnUnSelect(int index);
};
