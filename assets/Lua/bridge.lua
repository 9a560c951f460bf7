-- The wallet functions the compiled game calls by name (see wallet.lua for the rules). Integer
-- functions return whole numbers, text functions always return text (or an array of texts).

local json = require("json")
local wallet = require("wallet")

local PHY_FULL = 20

-- A bag change is announced for the item counters: KnapsackAddItem or KnapsackRemoveItem with the
-- item id and the amount actually added or removed.
local function announce(itemID, change)
    if change > 0 then
        EventMgr.Tigger(GameEvent.KnapsackAddItem, KeyValue(itemID, change))
    elseif change < 0 then
        EventMgr.Tigger(GameEvent.KnapsackRemoveItem, KeyValue(itemID, -change))
    end
end

function GetGold()
    return wallet.Gold()
end

function AddGold(amount)
    wallet.AddGold(amount)
end

function GetDiamond()
    return wallet.Diamond()
end

function AddDiamond(amount)
    wallet.AddDiamond(amount)
end

function GetPower()
    return wallet.Energy()
end

function AddPower(amount)
    wallet.AddEnergy(amount)
end

function AddItemToBag(itemID, amount)
    announce(itemID, wallet.AddItem(itemID, amount))
end

function GetItemNumFromBag(itemID)
    return wallet.Item(itemID)
end

function GetHappyValue()
    return wallet.Item(wallet.HAPPY_VALUE_ITEM)
end

function AddChallengeTicket(amount)
    AddItemToBag(wallet.TICKET_ITEM, amount)
end

function AddCueByCueID(cueID)
    wallet.AddCue(cueID)
end

function GetNowCue()
    return wallet.EquippedCue()
end

-- A new equipped cue is announced like the store's other equipment: the cue taken off, then the new one.
function SetEquipCue(cueID)
    local old = wallet.EquippedCue()
    wallet.SetEquippedCue(cueID)
    local new = wallet.EquippedCue()
    if new ~= old then
        EventMgr.Tigger(GameEvent.PO_UnloadCue, old)
        EventMgr.Tigger(GameEvent.PO_SetCue, new)
    end
end

-- The item ids of the cue fragment kinds, from the item table "Json/L_GameItem".
local FRAGMENT_TYPE = 100
local fragmentIDs

function GetAllCueFragmentIDs()
    if not fragmentIDs then
        local text = ResourceLoadTools.Instance:ReadResourceFile("Json/L_GameItem")
        local ok, rows = pcall(json.decode, text)
        if not ok or type(rows) ~= "table" then
            warn("GetAllCueFragmentIDs: the item table cannot be read: " .. tostring(rows))
            return {}
        end
        fragmentIDs = {}
        for _, row in ipairs(rows) do
            if type(row) == "table" and row.GameItemType == FRAGMENT_TYPE and math.tointeger(row.ItemID) then
                fragmentIDs[#fragmentIDs + 1] = tostring(math.tointeger(row.ItemID))
            end
        end
    end
    local copy = {}
    for i, id in ipairs(fragmentIDs) do
        copy[i] = id
    end
    return copy
end

function GetCurrentPhy()
    return tostring(wallet.Energy())
end

-- The time until the next energy point as "mm:ss", or "" while the energy is full or the player
-- state store does not give the time.
function GetNextPhyTime()
    if wallet.Energy() >= PHY_FULL then
        return ""
    end
    local seconds = SecondsToNextPhy()
    if not seconds then
        return ""
    end
    seconds = math.max(0, math.tointeger(seconds) or 0)
    return string.format("%02d:%02d", seconds // 60, seconds % 60)
end

-- Ad counters.

function GetWatchADSNum()
    return wallet.WatchedAds()
end

function WatchADS()
    return wallet.CountWatchedAd()
end

function SurplusAdsNum()
    return wallet.EnergyAdsLeft()
end

function AddSurplusAdsNum(amount)
    return wallet.AddEnergyAdsLeft(amount)
end

function GetChallengeTicketNum()
    return wallet.TicketAdsLeft()
end

function AddChallengeTicketNum(amount)
    wallet.AddTicketAdsLeft(amount)
end
