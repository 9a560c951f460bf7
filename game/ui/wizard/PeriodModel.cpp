/*
 * Moves through the steps and tells the listeners after each move; the list models it hands out
 * belong to it and keep their address for its whole life.
 */
#include "ui/wizard/PeriodModel.h"

// Listeners are neither owned nor removable here, so each has to outlive the last step change.
void PeriodModel::AddListener(IPeriodListener* listener) {
    if (listener) _avatarListeners.push_back(listener);
}

ListDataModel* PeriodModel::GetModel(SelectPeriod period) {
    if (auto it = _dic.find(period); it != _dic.end()) return it->second.get();
    std::unique_ptr<ListDataModel> model;
    switch (period) {
        case SelectPeriod::TABLE:
            model = std::make_unique<ListDataModel>(ListDataModel::DataType::TABLE,
                                                    std::vector<int>{1, 2, 3, 4, 5});
            break;
        case SelectPeriod::CUE:
            model = std::make_unique<ListDataModel>(ListDataModel::DataType::CUE,
                                                    std::vector<int>{1, 2, 3, 4, 5, 6});
            break;
        case SelectPeriod::ROOM:
            model = std::make_unique<ListDataModel>(ListDataModel::DataType::ROOM, std::vector<int>{1, 2, 3});
            break;
        default:
            return nullptr;
    }
    return _dic.emplace(period, std::move(model)).first->second.get();
}

void PeriodModel::SetPeriod(SelectPeriod period) {
    if (period == _curPeriod) return;
    _curPeriod = period;
    Notify();
}

// From NONE this leads to TABLE, from ROOM to DONE. At DONE the step stays, yet the listeners are
// told again, whereas SetPeriod is silent without a change.
void PeriodModel::NextPeriod() {
    if (_curPeriod != SelectPeriod::DONE)
        _curPeriod = static_cast<SelectPeriod>(static_cast<int>(_curPeriod) + 1);
    Notify();
}

void PeriodModel::ReturnBack() {
    if (_curPeriod == SelectPeriod::CUE) {
        _curPeriod = SelectPeriod::TABLE;
    } else if (_curPeriod == SelectPeriod::ROOM) {
        _curPeriod = SelectPeriod::CUE;
    } else {
        return;
    }
    Notify();
}

void PeriodModel::Notify() {
    // The copy keeps the loop valid if a listener adds another during the call; the newcomer is
    // told from the next change on.
    const auto listeners = _avatarListeners;
    for (IPeriodListener* listener : listeners)
        listener->OnPeriodChanged(_curPeriod, IsLastPeriod());
}
