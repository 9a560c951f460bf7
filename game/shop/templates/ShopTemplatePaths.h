#pragma once
// The resource paths of the shop's, the collection's and the growth templates.
#include <string>

struct ShopTemplatePaths {
    // The shop panel, for the map to place (its ShopContainerCtrl builds the list 0.1 s after it
    // first starts).
    static inline const std::string ShopPanel = "Shop/ShopPanel";
    static inline const std::string ItemType = "Shop/ItemType";
    static inline const std::string TableType = "Shop/TableType";
    static inline const std::string CueType = "Shop/CueType";
    static inline const std::string TrailType = "Shop/TrailType";
    static inline const std::string GetItem = "Shop/getItem";
    // The map's buttons: the shop entrance (ShopEnteranceCtrl), the collection (ButtonCue) and the
    // growth window's button with its red dot (RedPoint_Cultivate).
    static inline const std::string ShopEnterance = "Shop/ShopEnterance";
    static inline const std::string ButtonCue = "Shop/ButtonCue";
    static inline const std::string CultivateButton = "Shop/CultivateButton";
    // The pre-placed windows of the UI root.
    static inline const std::string ShopWindow = "Shop/ShopWindow";
    static inline const std::string CueTableWindow = "Shop/CueTableWindow";
    static inline const std::string CultivateWindow = "Shop/CultivateWindow";
    static inline const std::string CueSlot = "Shop/CueSlot";
    static inline const std::string TableSlot = "Shop/TableSlot";
    static inline const std::string MakeCueWindow = "GameWindow/MakeCueWindow";
    static inline const std::string LightAm = "Prefabs/UIeffect/LightAm";
    static inline const std::string LevelUpEffect = "Prefabs/UIeffect/CultivateLevelUp";
    // The scripts' panels (assets/Lua/panels.lua fills them, by the child names given there).
    static inline const std::string LuaBagsWindow = "LuaPanels/BagsWindow";
    static inline const std::string LuaBagItem = "LuaPanels/BagItem";
    static inline const std::string LuaPointAndDiamondPanel = "LuaPanels/PointAndDiamondPanel";
    static inline const std::string LuaMainPanel = "LuaPanels/MainPanel";
    static inline const std::string LuaStagePanel = "LuaPanels/StagePanel";
    static inline const std::string LuaChallengePanel = "LuaPanels/ChallengePanel";
};
