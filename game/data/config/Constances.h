#pragma once
// Layer masks of the casts and overlap tests, tutorial template paths and the tutorial's save file.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// The project's layer settings that the game names.
namespace ProjectLayers {

inline constexpr std::array<std::pair<std::string_view, int>, 10> Layers = {{
    {"Default", 0},
    {"UI", 5},
    {"Trigger", 8},     // pockets
    {"Ball", 9},        // balls in play
    {"IntoBag", 10},    // potted balls
    {"Prepare", 13},    // the cue ball between shots
    {"TableEdge", 19},  // cushions
    {"Obstacle", 20},
    {"freeball", 26},  // where a free ball may be placed
    {"hint", 27},      // pocket-mouth markers
}};

// The layer number of a name; -1 for a name the project does not have.
constexpr int NameToLayer(std::string_view layerName) {
    for (const auto& [name, layer] : Layers) {
        if (name == layerName) return layer;
    }
    return -1;
}

// Gives the engine's layer table (engine::LayerNames) these names, so that engine::LayerMask finds
// them too. Start-up calls it once; calling it again changes nothing.
void Register();

// The mask of the named layers; unknown names add nothing.
constexpr int GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

}  // namespace ProjectLayers

class Constances {
  public:
    static constexpr int MaskBall = ProjectLayers::GetMask({"Ball"});
    static constexpr int MaskBallAndEdge = ProjectLayers::GetMask({"Ball", "TableEdge"});
    static constexpr int MaskBallAndEdgeAndHole = ProjectLayers::GetMask({"Ball", "TableEdge", "Trigger"});
    static constexpr int MaskEdge = ProjectLayers::GetMask({"TableEdge"});

    static inline const std::string GuideBase = "Prefabs/Guides/";
    static inline const std::string InitGuidPath = "Prefabs/Guides/InitGuide";
    static inline const std::string ControlGuidPath = "Prefabs/Guides/ControlGuide";
    static inline const std::string AimGuidPath = "Prefabs/Guides/AimGuide";
    static inline const std::string SevenDayGuidPath = "Prefabs/Guides/SevenDayGuide";
    static inline const std::string ShopDayGuidPath = "Prefabs/Guides/ShopGuide";
    static inline const std::string DiamondGuidPath = "Prefabs/Guides/DiamondGuide";
    static inline const std::string ConstellationGuidPath = "Prefabs/Guides/ConstellationGuide";
    static inline const std::string GamblingGuidPath = "Prefabs/Guides/GamblingGuide";
    static inline const std::string MeetingBeautyPath = "Prefabs/Guides/MeetingBeautyGuide";
    static inline const std::string RewardStage = "Prefabs/Guides/StageFiveTextShow";
    static inline const std::string SendGiftGuidPath = "Prefabs/Guides/StageTenGuide";
    static inline const std::string AIChallengeGuidPath = "Prefabs/Guides/ChallengeAIGuide";
    static inline const std::string AICRuleGuidPath = "Prefabs/Guides/AIRuleTextShow";
    static inline const std::string GuessGuidPath = "Prefabs/Guides/GuessGuide";
    static inline const std::string BoxGuidPath = "Prefabs/Guides/BoxGuide";
    static inline const std::string StageTenGuidePath = "Prefabs/Guides/SendBeautyGiftGuide";
    static inline const std::string StageFiveGuidePath = "Prefabs/Guides/StageFiveRewardShow";
    static inline const std::string UserGuideDataPath = "UserGuideDataPath.json";
    static inline const std::string StartdiceWindow = "GameWindow/StartDiceWindow";
};
