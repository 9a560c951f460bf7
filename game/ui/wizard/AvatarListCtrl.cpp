/*
 * Rebuilds the icon row for each step from the list model and turns toggle changes into picks.
 * SetData has to supply the step's model before OnPeriodChanged runs, because template, icons and
 * title all depend on its AvatarType. From then on an item's event comes back through OnSelect,
 * which hands the item's position to the model, while OnUnSelect keeps the row from losing its
 * pick.
 */
#include "ui/wizard/AvatarListCtrl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/controls/ToggleGroup.h"

std::shared_ptr<engine::Sprite> AvatarListCtrl::LoadSprite(ListDataModel::DataType kind, int id) {
    const char* folder = nullptr;
    switch (kind) {
        case ListDataModel::DataType::TABLE:
            folder = "Textures/Table/";
            break;
        case ListDataModel::DataType::CUE:
            folder = "Textures/Cue/";
            break;
        case ListDataModel::DataType::ROOM:
            folder = "Textures/Room/";
            break;
    }
    // Id 3 of CUE gives "Textures/Cue/3"; a kind outside the switch leaves folder null and loads
    // nothing.
    return folder ? engine::Resources::Load<engine::Sprite>(folder + std::to_string(id)) : nullptr;
}

const char* AvatarListCtrl::KindName(ListDataModel::DataType kind) {
    switch (kind) {
        case ListDataModel::DataType::TABLE:
            return "TABLE";
        case ListDataModel::DataType::CUE:
            return "CUE";
        case ListDataModel::DataType::ROOM:
            return "ROOM";
    }
    return "";
}

void AvatarListCtrl::OnPeriodChanged(PeriodModel::SelectPeriod, bool) {
    // The old row goes at once, so its toggles leave the group before the new ones join it.
    if (content)
        while (content->childCount() > 0)
            engine::DestroyImmediate(content->GetChild(0)->gameObject());
    _itemList.clear();
    if (!_model || !content) return;
    const size_t kind = _model->AvatarType == ListDataModel::DataType::CUE ? 1 : 0;
    engine::GameObject* itemTemplate = kind < itemTemplates.size() ? itemTemplates[kind].Get() : nullptr;
    if (!itemTemplate) {
        engine::Log::Warningf("The wizard's row has no item template for {}", KindName(_model->AvatarType));
        return;
    }
    const int count = static_cast<int>(_model->DataList().size());
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::Instantiate(itemTemplate, content.Get());
        go->SetActive(true);
        auto* item = go->GetComponent<AvatarItemCtrl>();
        if (!item) continue;
        item->Index = i;
        item->onSelect.Add(this, &AvatarListCtrl::OnSelect);
        item->onUnSelect.Add(this, &AvatarListCtrl::OnUnSelect);
        // Icons are looked up by position plus one, which matches the ids as long as a list runs
        // 1, 2, 3 without gaps, as PeriodModel's lists do.
        item->SetIcon(LoadSprite(_model->AvatarType, i + 1));
        _itemList.emplace_back(item);
    }
    // CurID -1 means no pick yet. An earlier pick is switched on only now, when the whole row
    // exists and its listeners are connected.
    if (_model->CurID != -1) {
        engine::Log::Info("_model.CurID" + std::to_string(_model->CurID));
        const int index = _model->GetIndex(_model->CurID);
        if (index >= 0 && index < static_cast<int>(_itemList.size()) && _itemList[static_cast<size_t>(index)])
            _itemList[static_cast<size_t>(index)]->SwitchOn();
    }
    if (titleTxt) titleTxt->SetText(KindName(_model->AvatarType));
}

void AvatarListCtrl::OnSelect(int index) {
    if (_model) _model->Select(index);
}

void AvatarListCtrl::OnUnSelect(int index) {
    auto* group = content ? content->GetComponent<engine::ui::ToggleGroup>() : nullptr;
    // If another toggle is on, the pick has moved and the change stands; with none on, the item
    // that went off is switched on again.
    if (group && group->AnyTogglesOn()) return;
    if (index >= 0 && index < static_cast<int>(_itemList.size()) && _itemList[static_cast<size_t>(index)])
        _itemList[static_cast<size_t>(index)]->SwitchOn();
}
