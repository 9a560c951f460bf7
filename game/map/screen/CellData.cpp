/*
 * Holds one map page's row, with its level and building lists kept as raw comma text. The lists
 * are split again on every call, so a change to the text shows at once but callers in a loop
 * should keep the result.
 */
#include "map/screen/CellData.h"

#include <algorithm>

#include "core/TextParse.h"

namespace {

std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    // Returns early so that empty text gives no pieces, whatever SplitText makes of it.
    if (text.empty()) return pieces;
    for (std::string_view piece : SplitText(text, ','))
        pieces.emplace_back(piece);
    return pieces;
}

}  // namespace

// Eight of the nine parameters are strings, so swapped arguments still compile. The two models
// stay null until MapContainerCtrl::InitScrollView sets them.
CellData::CellData(std::string uid, std::string levels, std::string buildings, int pathType,
                   std::string iconName, std::string btnPosition, std::string sceneChangeAnimatorName,
                   std::string btnImage, std::string mapAnimatorName)
    : MapUID(std::move(uid)),
      MapIcon(std::move(iconName)),
      MapBtnPositon(std::move(btnPosition)),
      MapBtnImage(std::move(btnImage)),
      SceneChangeAnimatorName(std::move(sceneChangeAnimatorName)),
      mapAnimatorName(std::move(mapAnimatorName)),
      _levels(std::move(levels)),
      _buildings(std::move(buildings)),
      MapPath(pathType) {}

std::vector<std::string> CellData::MapLevels() const {
    return Pieces(_levels);
}

std::vector<std::string> CellData::MapBuildings() const {
    return Pieces(_buildings);
}

bool CellData::ExistLevel(const std::string& uid) const {
    auto levels = MapLevels();
    // Compares whole pieces, so "2" is not found in "1,12".
    return std::find(levels.begin(), levels.end(), uid) != levels.end();
}
