#pragma once
// Small level-chain tables for the progression tests: 35 level nodes (stage nodes, with a treasure
// node 5, a boss node 6, a reward node 12, an AI node 13 and a three-star node 14), finish rows
// 7 -> "7", 8 -> "8" and 20, 22 -> "20", activation rows 8 on node 7 (type "1") and 9 on building 3
// (type "2"), buildings 1 and 2 (building 2 opens when node 7 is finished and is finished by its own
// win), three player levels and four titles. Tests change the rows before Put.
#include <map>
#include <string>
#include <vector>

#include "support/TempAssetRoot.h"

namespace test {

struct ProgressionTables {
    // Level table rows by uid, written in uid order; text is the row's JSON object.
    std::map<int, std::string> levels;
    std::vector<std::string> newLevels, finish, activate, buildings, buildingUnlock, buildingFinish,
        playerLevels, titles;

    static std::string LevelRow(int uid, int type) {
        return R"({"id":")" + std::to_string(uid) + R"(","type":)" + std::to_string(type) + R"(,"args":")" +
               std::to_string(uid) + R"(","icon":"Maps/Node/icon_)" + std::to_string(uid) + R"(","flipX":)" +
               std::to_string(uid % 2) + R"(,"holderIcon":"Maps/Node/holder"})";
    }
    static std::string Pair(const std::string& id, const std::string& args) {
        return R"({"id":")" + id + R"(","args":")" + args + R"("})";
    }
    static std::string Activation(const std::string& id, const std::string& type, const std::string& args) {
        return R"({"id":")" + id + R"(","unlockType":")" + type + R"(","args":")" + args + R"("})";
    }

    static ProgressionTables Fixture() {
        ProgressionTables t;
        for (int uid = 1; uid <= 35; ++uid)
            t.levels[uid] = LevelRow(uid, 1);
        t.levels[5] = LevelRow(5, 2);
        t.levels[6] = LevelRow(6, 3);
        t.levels[12] = LevelRow(12, 4);
        t.levels[13] = LevelRow(13, 5);
        t.levels[14] = LevelRow(14, 6);
        t.newLevels = {R"({"id":"5","type":2,"stageID":"1,3,7","icon":"i","flipX":"0","holderIcon":"h"})",
                       R"({"id":"6","type":3,"stageID":"2,1,4","icon":"i","flipX":"0","holderIcon":"h"})"};
        t.finish = {Pair("7", "7"), Pair("8", "8"), Pair("20", "20"), Pair("22", "20")};
        t.activate = {Activation("8", "1", "7"), Activation("9", "2", "3")};
        t.buildings = {R"({"id":"1","type":1,"args":1,"iconName":"b1_1,b1_2","cost":100})",
                       R"({"id":"2","type":2,"args":2,"iconName":"b2_1,b2_2,b2_3","cost":200})"};
        t.buildingUnlock = {Pair("2", "7")};
        t.buildingFinish = {Pair("2", "2")};
        t.playerLevels = {R"({"id":"1","exp":100})", R"({"id":"2","exp":200})", R"({"id":"3","exp":300})"};
        t.titles = {R"({"id":"1","title":"t_1"})", R"({"id":"2","title":"t_2"})",
                    R"({"id":"3","title":"t_3"})", R"({"id":"4","title":"t_4"})"};
        return t;
    }

    void Put(TempAssetRoot& root) const {
        std::vector<std::string> levelRows;
        for (const auto& [uid, row] : levels)
            levelRows.push_back(row);
        root.PutAsset("Json/Map/Levels.json", Table("levels", levelRows));
        root.PutAsset("Json/Map/NewLevels.json", "[" + Join(newLevels) + "]");
        root.PutAsset("Json/Map/FinishList.json", Table("levels", finish));
        root.PutAsset("Json/Map/LevelActiveList.json", Table("levels", activate));
        root.PutAsset("Json/Map/Buildings.json", Table("buildings", buildings));
        root.PutAsset("Json/Map/BuildingUnlockList.json", Table("buildings", buildingUnlock));
        root.PutAsset("Json/Map/BuildingFinishList.json", Table("buildings", buildingFinish));
        root.PutAsset("Json/Map/PlayerInfo.json", Table("levels", playerLevels));
        root.PutAsset("Json/Map/PlayerTitle.json", Table("playerTitle", titles));
    }

  private:
    static std::string Join(const std::vector<std::string>& rows) {
        std::string text;
        for (const auto& row : rows)
            text += (text.empty() ? "" : ",") + row;
        return text;
    }
    static std::string Table(const std::string& array, const std::vector<std::string>& rows) {
        return R"({"root":{")" + array + R"(":[)" + Join(rows) + "]}}";
    }
};

}  // namespace test
