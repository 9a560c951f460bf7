#pragma once
// The 3D preview of the wizard's picks: one holder per kind (tables, cues, rooms) keeps the model of
// the id picked last; holders of other kinds keep theirs, so the room step shows all three.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "map/model/ListDataModel.h"

class Model3DCtrl : public engine::Behaviour, public IListListener {
  public:
    // Position 0 tables, 1 cues, 2 rooms.
    std::vector<engine::Ref<engine::GameObject>> _modelList;
    // Per kind, the id of the model last shown (0: none yet).
    std::array<int, 3> ids{0, 0, 0};
    ListDataModel* _model = nullptr;

    void OnItemSelected(int id) override;
    void SetData(ListDataModel& model) override { _model = &model; }

    // The model resource of an id of a kind.
    static std::string ModelPath(ListDataModel::DataType kind, int id);
};
