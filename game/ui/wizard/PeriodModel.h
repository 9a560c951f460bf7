#pragma once
// The steps of the first-run set-up (table, then cue, then room) with their listeners, and the
// choice list of each step, made on first request and kept for the life of the wizard so that a
// pick survives going back and forth.
#include <map>
#include <memory>
#include <vector>

#include "map/model/ListDataModel.h"

class IPeriodListener;

class PeriodModel {
  public:
    enum class SelectPeriod { NONE = 0, TABLE = 1, CUE = 2, ROOM = 3, DONE = 4 };

    SelectPeriod CurPeriod() const { return _curPeriod; }
    // Listeners are told in the order added.
    void AddListener(IPeriodListener* listener);
    // The step's choice list; null for NONE and DONE.
    ListDataModel* GetModel(SelectPeriod period);
    void SetPeriod(SelectPeriod period);
    void NextPeriod();
    // ROOM to CUE, CUE to TABLE; from any other step nothing happens.
    void ReturnBack();
    bool IsLastPeriod() const { return _curPeriod == SelectPeriod::ROOM; }

  private:
    void Notify();

    SelectPeriod _curPeriod = SelectPeriod::NONE;
    std::vector<IPeriodListener*> _avatarListeners;
    std::map<SelectPeriod, std::unique_ptr<ListDataModel>> _dic;
};

class IPeriodListener {
  public:
    virtual ~IPeriodListener() = default;
    virtual void OnPeriodChanged(PeriodModel::SelectPeriod curPeriod, bool isLast) = 0;
};
