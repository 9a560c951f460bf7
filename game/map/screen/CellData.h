#pragma once
// One page of the node map: a row of "Json/Map/Maps" with the shared level and building models.
#include <memory>
#include <string>
#include <vector>

class NodesModel;
class BuildingsModel;

class CellData {
  public:
    CellData() = default;
    CellData(std::string uid, std::string levels, std::string buildings, int pathType, std::string iconName,
             std::string btnPosition, std::string sceneChangeAnimatorName, std::string btnImage,
             std::string mapAnimatorName);

    std::string MapUID;
    std::string MapIcon;
    std::string MapBtnPositon;
    std::string MapBtnImage;
    std::string SceneChangeAnimatorName;
    std::string mapAnimatorName;
    std::string _levels;
    std::string _buildings;
    int MapPath = 0;
    std::shared_ptr<::NodesModel> NodesModel;
    std::shared_ptr<::BuildingsModel> BuildingsModel;

    // The pieces of "levels" and "buildings" between the commas; none for an empty text.
    std::vector<std::string> MapLevels() const;
    std::vector<std::string> MapBuildings() const;
    bool ExistLevel(const std::string& uid) const;
};
