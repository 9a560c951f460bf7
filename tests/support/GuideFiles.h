#pragma once
// Guides are on in the game: a fixture that drives the map or a stage from a fresh save, and does not
// test the tutorial, writes a guide file with every kind completed so that no guide comes up.
#include <filesystem>
#include <fstream>

#include "engine/json/JsonSerialize.h"
#include "tutorial/GuideTypes.h"

namespace test {

// "Datas/UserGuideDataPath.json" under the data folder, every kind completed.
inline void WriteEveryGuideCompleted(const std::filesystem::path& dataFolder) {
    UserGuideData data;
    for (int kind = static_cast<int>(GuideType::SelectCountry);
         kind <= static_cast<int>(GuideType::StageFive); ++kind)
        data.userGuideDataItems.push_back({static_cast<GuideType>(kind), true});
    std::filesystem::create_directories(dataFolder / "Datas");
    std::ofstream(dataFolder / "Datas" / GuidePaths::kGuideFile)
        << engine::ToJson(data, engine::JsonMode::Plain);
}

}  // namespace test
