-- The player's wallet: gold, diamonds, energy, the bag, the owned and the equipped cue, and the ad
-- counters. It is kept as one JSON text under the preference key "LuaWallet_1.0" and written to
-- disk after every change (the preferences store writes its file atomically).
--
-- A new player starts with:
--   gold 0, diamonds 0, energy 20
--   bag: regret balls (item 1100) 2, telescopes (item 1000) 2
--   cue 1, owned and equipped
--   5 energy-for-ad and 5 ticket-for-ad exchanges per calendar day, and the day's count of watched
--   ads at 0; all three are renewed at their first use on a new day.
--
-- Every balance and count stays between 0 and 2147483647: taking away more than is owned leaves 0.
-- Amounts from the compiled game are numbers; a fraction is dropped (toward zero) and an amount that
-- is not a finite number changes nothing. Bag items 100, 200 and 300 are the gold, diamond and energy
-- balances. Saved text that cannot be read is kept under "LuaWallet_1.0.unreadable" and the wallet
-- starts again from the values above.

local json = require("json")

local wallet = {}

local KEY = "LuaWallet_1.0"
local VERSION = 1
local MAX = 2147483647
local ENERGY_ADS_PER_DAY = 5
local TICKET_ADS_PER_DAY = 5

wallet.KEY = KEY
wallet.MAX = MAX
wallet.GOLD_ITEM = 100
wallet.DIAMOND_ITEM = 200
wallet.ENERGY_ITEM = 300
wallet.HAPPY_VALUE_ITEM = 500
wallet.TICKET_ITEM = 700
wallet.TELESCOPE_ITEM = 1000
wallet.REGRET_BALL_ITEM = 1100

local function newWallet()
    return {
        version = VERSION,
        gold = 0,
        diamond = 0,
        energy = 20,
        bag = { ["1000"] = 2, ["1100"] = 2 },
        cues = { 1 },
        equippedCue = 1,
        adDay = "",
        watchedAds = 0,
        energyAdsLeft = ENERGY_ADS_PER_DAY,
        ticketAdsLeft = TICKET_ADS_PER_DAY,
    }
end

local function clamp(n)
    if n < 0 then
        return 0
    elseif n > MAX then
        return MAX
    end
    return math.tointeger(math.floor(n))
end

-- A stored count: a number made whole and kept in range; anything else gives the fallback.
local function count(v, fallback)
    if type(v) ~= "number" or v ~= v then
        return fallback
    end
    return clamp(v)
end

-- A saved wallet as this version reads it; missing or wrong members take the new player's values.
local function normalised(saved)
    local w = newWallet()
    w.gold = count(saved.gold, w.gold)
    w.diamond = count(saved.diamond, w.diamond)
    w.energy = count(saved.energy, w.energy)
    if type(saved.bag) == "table" then
        w.bag = {}
        for id, n in pairs(saved.bag) do
            local itemID = math.tointeger(tonumber(id))
            if itemID then
                w.bag[tostring(itemID)] = count(n, 0)
            end
        end
    end
    if type(saved.cues) == "table" then
        w.cues = {}
        for _, id in ipairs(saved.cues) do
            local cueID = math.tointeger(id)
            if cueID then
                w.cues[#w.cues + 1] = cueID
            end
        end
    end
    w.equippedCue = math.tointeger(saved.equippedCue) or w.equippedCue
    if type(saved.adDay) == "string" then
        w.adDay = saved.adDay
    end
    w.watchedAds = count(saved.watchedAds, w.watchedAds)
    w.energyAdsLeft = count(saved.energyAdsLeft, w.energyAdsLeft)
    w.ticketAdsLeft = count(saved.ticketAdsLeft, w.ticketAdsLeft)
    return w
end

local state
local everSaved = false

local function load()
    everSaved = PlayerPrefs.HasKey(KEY)
    if not everSaved then
        state = newWallet()
        return
    end
    local text = PlayerPrefs.GetString(KEY, "")
    local ok, saved = pcall(json.decode, text)
    if ok and type(saved) == "table" then
        state = normalised(saved)
        return
    end
    warn("the saved wallet cannot be read (" .. tostring(saved) .. "); it is kept under " .. KEY ..
        ".unreadable and the wallet starts anew")
    PlayerPrefs.SetString(KEY .. ".unreadable", text)
    PlayerPrefs.Save()
    state = newWallet()
    everSaved = false
end

-- The wallet in use. When its saved text has been cleared meanwhile (all saved state cleared), the
-- player starts anew.
local function current()
    if not state or (everSaved and not PlayerPrefs.HasKey(KEY)) then
        load()
    end
    return state
end

local function save()
    PlayerPrefs.SetString(KEY, json.encode(state))
    everSaved = true
    if not PlayerPrefs.Save() then
        warn("the wallet could not be written to disk; it is kept in memory")
    end
end

-- An amount from the compiled game made whole (toward zero); nil when it is not a finite number.
local function whole(amount, what)
    if type(amount) ~= "number" or amount ~= amount or amount == math.huge or amount == -math.huge then
        warn(what .. ": ignored an amount that is not a finite number: " .. tostring(amount))
        return nil
    end
    -- Beyond the range of a count the result is the same, and the sum cannot overflow.
    if amount > MAX then
        return MAX
    elseif amount < -MAX then
        return -MAX
    elseif amount >= 0 then
        return math.tointeger(math.floor(amount))
    end
    return math.tointeger(math.ceil(amount))
end

-- Adds to a balance; returns the change actually made.
local function addTo(field, amount, what)
    local w = current()
    local n = whole(amount, what)
    if not n then
        return 0
    end
    local old = w[field]
    w[field] = clamp(old + n)
    if w[field] ~= old then
        save()
    end
    return w[field] - old
end

function wallet.Gold()
    return current().gold
end

function wallet.AddGold(amount)
    return addTo("gold", amount, "AddGold")
end

function wallet.Diamond()
    return current().diamond
end

function wallet.AddDiamond(amount)
    return addTo("diamond", amount, "AddDiamond")
end

function wallet.Energy()
    return current().energy
end

function wallet.AddEnergy(amount)
    return addTo("energy", amount, "AddPower")
end

local balanceItems = { [100] = "gold", [200] = "diamond", [300] = "energy" }

-- The count of a bag item (100, 200 and 300 are the balances).
function wallet.Item(itemID)
    local w = current()
    local balance = balanceItems[itemID]
    if balance then
        return w[balance]
    end
    return w.bag[tostring(itemID)] or 0
end

-- Adds to a bag item (a negative amount removes); returns the change actually made.
function wallet.AddItem(itemID, amount)
    local id = math.tointeger(itemID)
    if not id then
        warn("AddItemToBag: ignored an item id that is not a whole number: " .. tostring(itemID))
        return 0
    end
    local balance = balanceItems[id]
    if balance then
        return addTo(balance, amount, "AddItemToBag")
    end
    local w = current()
    local n = whole(amount, "AddItemToBag")
    if not n then
        return 0
    end
    local key = tostring(id)
    local old = w.bag[key] or 0
    local new = clamp(old + n)
    if new == old then
        return 0
    end
    w.bag[key] = new
    save()
    return new - old
end

-- The bag's items held (a count above 0), as {id, count} by rising item id.
function wallet.BagItems()
    local items = {}
    for id, n in pairs(current().bag) do
        local itemID = math.tointeger(tonumber(id))
        if itemID and n > 0 then
            items[#items + 1] = { id = itemID, count = n }
        end
    end
    table.sort(items, function(a, b)
        return a.id < b.id
    end)
    return items
end

function wallet.OwnsCue(cueID)
    for _, id in ipairs(current().cues) do
        if id == cueID then
            return true
        end
    end
    return false
end

function wallet.AddCue(cueID)
    local id = math.tointeger(cueID)
    if not id or wallet.OwnsCue(id) then
        return
    end
    local cues = current().cues
    cues[#cues + 1] = id
    save()
end

function wallet.EquippedCue()
    return current().equippedCue
end

function wallet.SetEquippedCue(cueID)
    local id = math.tointeger(cueID)
    if not id then
        warn("SetEquipCue: ignored a cue id that is not a whole number: " .. tostring(cueID))
        return
    end
    local w = current()
    if w.equippedCue ~= id then
        w.equippedCue = id
        save()
    end
end

-- The ad counters of the day, renewed at their first use on a new calendar day.

local function today()
    -- "MM/dd/yyyy HH:mm:ss" from the game's clock.
    return TimeTools.Instance:GetCurrentTime():sub(1, 10)
end

local function adCounters()
    local w = current()
    local day = today()
    if w.adDay ~= day then
        w.adDay = day
        w.watchedAds = 0
        w.energyAdsLeft = ENERGY_ADS_PER_DAY
        w.ticketAdsLeft = TICKET_ADS_PER_DAY
        save()
    end
    return w
end

local function addToCounter(field, amount, what)
    local w = adCounters()
    local n = whole(amount, what)
    if n then
        local old = w[field]
        w[field] = clamp(old + n)
        if w[field] ~= old then
            save()
        end
    end
    return w[field]
end

function wallet.WatchedAds()
    return adCounters().watchedAds
end

function wallet.CountWatchedAd()
    return addToCounter("watchedAds", 1, "WatchADS")
end

function wallet.EnergyAdsLeft()
    return adCounters().energyAdsLeft
end

function wallet.AddEnergyAdsLeft(amount)
    return addToCounter("energyAdsLeft", amount, "AddSurplusAdsNum")
end

function wallet.TicketAdsLeft()
    return adCounters().ticketAdsLeft
end

function wallet.AddTicketAdsLeft(amount)
    return addToCounter("ticketAdsLeft", amount, "AddChallengeTicketNum")
end

return wallet
