/*
 * Loads and saves one record through UserDataTools. GetUserGuideData and SaveUserGuideData leave
 * the copy in userGuideData alone; of the three methods, only SaveNodeData sets it.
 */
#include "map/model/nodes/NodeTools.h"

#include "data/UserDataTools.h"

std::optional<UserNodeData> NodeTools::GetUserGuideData() const {
    return UserDataTools::Instance().LoadDataFromFile<UserNodeData>(NodeConstances::UserNodeDataPath);
}

void NodeTools::SaveUserGuideData(const UserNodeData& data) const {
    UserDataTools::Instance().SaveData2File(data, NodeConstances::UserNodeDataPath);
}

void NodeTools::SaveNodeData() {
    userGuideData = GetUserGuideData();
    if (userGuideData) return;
    userGuideData = UserNodeData{};
    SaveUserGuideData(*userGuideData);
}
