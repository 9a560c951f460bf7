-- The scripts' panels, the management scene's functions and the daily treasure-chest functions that
-- the compiled game calls. Their windows come with the screens that show them; until then each
-- function logs what it was asked.

local function asked(name, ...)
    local parts = { "[Lua]", name }
    for i = 1, select("#", ...) do
        parts[#parts + 1] = tostring((select(i, ...)))
    end
    print(table.concat(parts, " "))
end

local function logging(name)
    _G[name] = function(...)
        asked(name, ...)
    end
end

for _, name in ipairs({
    -- panels
    "ShowBagsWindow", "ShowStageHide", "ShowMainPanel", "HideMainPanel", "ShowChallenegPanel",
    "ShowStagePanel", "ShowPointAndDiamondPanel", "HidePointAndDiamondPanel",
    -- management scene
    "ShowManagementScene", "ShowMainScene", "UnlockScene", "OpenBuildPanel", "CloseBuildPanel", "BuildItem",
    "SelectSlot", "BuildItemByIndex", "ShowMallBuildWindow", "HideMallBuildWindow", "UnlockBeautyBtn",
    "UnlockTaskBtn", "UnlockBagBtn", "UnlockChestBtn", "UnlockMeetingBtn", "CheckFinished",
    -- daily treasure chests
    "AddTreasureChest", "FinishTreasureChestCD", "OpenTreasureChest", "OpenTreasureChestPanel",
    "CloseTreasureChestPanel", "GetRewardImmediately",
}) do
    logging(name)
end

-- The cheapest build item of the management scene; there is none to build yet.
function LowestCostItemCost()
    asked("LowestCostItemCost")
    return 0
end
