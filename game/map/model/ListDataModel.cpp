/*
 * Holds the offered ids and the current choice, and passes each change of choice on to the
 * registered views.
 */
#include "map/model/ListDataModel.h"

#include <algorithm>

#include "engine/core/Log.h"

ListDataModel::ListDataModel(DataType avatarType, std::vector<int> data)
    : AvatarType(avatarType), ids(std::move(data)) {}

int ListDataModel::GetIndex(int id) const {
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

void ListDataModel::AddListener(IListListener* listener) {
    _listeners.push_back(listener);
    listener->SetData(*this);
}

void ListDataModel::Select(int index) {
    if (index < 0 || index >= static_cast<int>(ids.size())) {
        engine::Log::Errorf("ListDataModel.Select: position {} outside the {} ids", index, ids.size());
        return;
    }
    int id = ids[static_cast<size_t>(index)];
    if (id == CurID) return;
    // The choice is stored before the views hear of it, and a copy is walked so that they may
    // change the listener list meanwhile.
    CurID = id;
    auto listeners = _listeners;
    for (IListListener* listener : listeners)
        listener->OnItemSelected(CurID);
}
