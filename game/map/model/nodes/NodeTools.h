#pragma once
// The per-node record file "UserNodeDataPath.json" in the "Datas/" folder. Only its empty record is
// ever written: nothing in the game adds items.
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonBase.h"
#include "engine/json/JsonRecord.h"

enum class NodeFinishState { Activate = 0, OneStar = 1, TwoStar = 2, ThreeStar = 3, Pellar = 4 };

struct UserNodeDataItem {
    int Uid = 0;
    int stageType = 0;
    NodeFinishState state = NodeFinishState::Activate;

    ENGINE_JSON_RECORD(UserNodeDataItem, Uid, stageType, state)
};

struct UserNodeData {
    std::vector<UserNodeDataItem> userGuideDataItems;

    ENGINE_JSON_RECORD(UserNodeData, userGuideDataItems)
};

struct NodeConstances {
    static inline const std::string UserNodeDataPath = "UserNodeDataPath.json";
};

class NodeTools : public SingletonBase<NodeTools> {
  public:
    std::optional<UserNodeData> userGuideData;

    // nullopt when the file is missing.
    std::optional<UserNodeData> GetUserGuideData() const;
    void SaveUserGuideData(const UserNodeData& data) const;
    // Keeps the stored record; with none stored, keeps and writes an empty one.
    void SaveNodeData();
};
