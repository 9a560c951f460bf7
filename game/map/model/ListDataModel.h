#pragma once
// The model of one choice list of the first-run set-up (tables, cues or rooms): the ids offered, the
// id chosen and the views that follow the choice.
#include <vector>

class ListDataModel;

class IListListener {
  public:
    virtual ~IListListener() = default;
    virtual void OnItemSelected(int id) = 0;
    virtual void SetData(ListDataModel& model) = 0;
};

class ListDataModel {
  public:
    enum class DataType { TABLE = 0, CUE = 1, ROOM = 2 };

    ListDataModel(DataType avatarType, std::vector<int> data);

    DataType AvatarType;
    // -1 until a choice is made.
    int CurID = -1;

    // A copy of the ids offered.
    std::vector<int> DataList() const { return ids; }
    // The first position of id, or -1.
    int GetIndex(int id) const;
    // Appends the view and tells it the model at once.
    void AddListener(IListListener* listener);
    void ClearAllListener() { _listeners.clear(); }
    // Chooses the id at that position; choosing the current id again tells nobody. A position outside
    // the list is logged and changes nothing.
    void Select(int index);

  private:
    std::vector<int> ids;
    std::vector<IListListener*> _listeners;
};
