/*
 * Swaps the model under the picked kind's holder when an id is reported; SetData must have
 * supplied the list first, since its AvatarType chooses the holder.
 */
#include "ui/wizard/Model3DCtrl.h"

#include "engine/res/Resources.h"

std::string Model3DCtrl::ModelPath(ListDataModel::DataType kind, int id) {
    switch (kind) {
        case ListDataModel::DataType::TABLE:
            return "Prefabs/Table/table" + std::to_string(id);
        case ListDataModel::DataType::CUE:
            return "Prefabs/Cue/" + std::to_string(id);
        case ListDataModel::DataType::ROOM:
            return "Prefabs/Field/Field_" + std::to_string(id);
    }
    return "";
}

void Model3DCtrl::OnItemSelected(int id) {
    if (!_model) return;
    const size_t kind = static_cast<size_t>(_model->AvatarType);
    if (kind >= _modelList.size() || !_modelList[kind]) return;
    engine::Transform* holder = _modelList[kind]->transform();
    // An unchanged id keeps its model. After a failed load the holder is empty, so the same id is
    // tried again instead of being skipped.
    if (holder->childCount() > 0) {
        if (ids[kind] == id) return;
        engine::DestroyImmediate(holder->GetChild(0)->gameObject());
    }
    ids[kind] = id;
    auto model = engine::Resources::Load<engine::GameObject>(ModelPath(_model->AvatarType, id));
    if (!model) return;
    engine::GameObject* shown = engine::Instantiate(model.get(), holder);
    shown->SetActive(true);
}
