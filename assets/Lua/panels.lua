-- The scripts' own panels, on templates the game builds in code ("LuaPanels/..."), under the UI
-- root's window container:
--   ShowBagsWindow                the bag window: every bag item held, with its icon and count
--   Show/HidePointAndDiamondPanel the backend's points and diamonds (a match shows it between shots)
--   Show/HideMainPanel            the lobby's main panel (bag, stages, challenge); hidden in matches
--   ShowStagePanel, ShowStageHide the stage panel (start the next stage) and going back from it
--   ShowChallenegPanel            the challenge panel (an AI duel; challenge tickets for an ad)
-- The daily treasure chests' functions and the management scene's unlock buttons come with their
-- screens; until then each logs what it was asked.

local wallet = require("wallet")

local TICKET_ITEM = wallet.TICKET_ITEM
local PHY_FULL = 20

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
    -- management scene (its screens are in management.lua)
    "BuildItem", "UnlockBeautyBtn", "UnlockTaskBtn", "UnlockBagBtn", "UnlockChestBtn", "UnlockMeetingBtn",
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

-- ---- panel helpers ----

local function alive(go)
    return go ~= nil and not IsNull(go)
end

-- The container panels go under: the UI root's window container; nil (warned) without a UI.
local function container()
    local canvas = GameObject.Find("Canvas")
    local windows = canvas and canvas.transform:Find("WindowContainer")
    if not windows then
        warn("panels: there is no UI root to show a panel on")
    end
    return windows
end

-- A new copy of the template at path under the window container, shown on top.
local function make(path)
    local parent = container()
    if not parent then
        return nil
    end
    local go = ResourceLoadTools.Instance:Load(path, "GameObject")
    if not go then
        warn("panels: no template " .. path)
        return nil
    end
    go.transform:SetParent(parent, false)
    return go
end

-- The component kind on the descendant at path ("a/b").
local function part(go, path, kind)
    local t = go.transform:Find(path)
    return t and t.gameObject:GetComponent(kind)
end

local function setText(go, path, text)
    local label = part(go, path, "Text")
    if label then
        label.text = text
    end
end

local function onClick(go, path, action)
    local button = part(go, path, "Button")
    if button then
        button:AddListener(action)
    end
end

local function clickSound()
    local audio = AudioMgr and AudioMgr.Instance
    if audio then
        audio:PlaySE(SE.click_button)
    end
end

-- Panels kept while the scene lives, made on first use, and the bus handlers each one added (taken
-- off again when a new scene makes the panel anew).
local kept = {}
local heard = {}

local function listen(key, event, handler)
    EventMgr.Add(event, handler)
    heard[key][#heard[key] + 1] = { event, handler }
end

local function keptPanel(key, path, setUp)
    local go = kept[key]
    if not alive(go) then
        for _, entry in ipairs(heard[key] or {}) do
            EventMgr.Remove(entry[1], entry[2])
        end
        heard[key] = {}
        go = make(path)
        kept[key] = go
        if go and setUp then
            setUp(go)
        end
    end
    return go
end

local function show(go, shown)
    if alive(go) then
        go:SetActive(shown)
        if shown then
            -- Moved to the top only when it is not there: a move in place would still have the UI
            -- place and measure everything under the container again.
            local t = go.transform
            local parent = t.parent
            if parent and t:GetSiblingIndex() ~= parent.childCount - 1 then
                t:SetAsLastSibling()
            end
        end
    end
end

-- ---- the bag window ----

local function itemIcon(itemID, name)
    return Sprite.LoadIfPresent("GameItem/" .. itemID) or Sprite.Generated("GameItem/" .. name, 120, 120)
end

local function fillBag(window)
    local content = window.transform:Find("Panel/Fill/List/Viewport/Content")
    for i = content.childCount - 1, 0, -1 do
        DestroyImmediate(content:GetChild(i).gameObject)
    end
    local items = wallet.BagItems()
    for _, item in ipairs(items) do
        local row = ResourceLoadTools.Instance:Load("LuaPanels/BagItem", "GameObject")
        if row then
            row.transform:SetParent(content, false)
            local name = GameItemName(item.id) or tostring(item.id)
            local icon = part(row, "Icon", "Image")
            if icon then
                icon.sprite = itemIcon(item.id, name)
            end
            setText(row, "Name", name)
            setText(row, "Count", "x" .. item.count)
        end
    end
    local empty = window.transform:Find("Panel/Fill/Empty")
    if empty then
        empty.gameObject:SetActive(#items == 0)
    end
end

function ShowBagsWindow()
    local window = keptPanel("bag", "LuaPanels/BagsWindow", function(go)
        onClick(go, "Panel/Fill/Close", function()
            clickSound()
            go:SetActive(false)
        end)
        -- The rows follow the bag while the window is up.
        local function refresh()
            if alive(go) and go.activeSelf then
                fillBag(go)
            end
        end
        listen("bag", GameEvent.KnapsackAddItem, refresh)
        listen("bag", GameEvent.KnapsackRemoveItem, refresh)
    end)
    if window then
        fillBag(window)
        show(window, true)
    end
end

-- ---- the points and diamonds panel ----

-- The panel's two labels, found once per panel (it is filled at every turn of a match); a label that
-- is gone is looked up again.
local pointLabels = {}

local function pointLabel(panel, path)
    local label = pointLabels[path]
    if not alive(label) then
        label = part(panel, path, "Text")
        pointLabels[path] = label
    end
    return label
end

local function fillPoints(panel)
    local net = NetWorkMgr and NetWorkMgr.Instance
    local user = net and net.userNetData
    local points = pointLabel(panel, "Panel/Fill/Points")
    if points then
        points.text = tostring(user and user.TotalPoints or 0)
    end
    local diamonds = pointLabel(panel, "Panel/Fill/Diamonds")
    if diamonds then
        diamonds.text = tostring(user and user.Diamond or 0)
    end
end

local function pointsPanel()
    return keptPanel("points", "LuaPanels/PointAndDiamondPanel", function(go)
        pointLabels = {}
        local function refresh()
            if alive(go) then
                fillPoints(go)
            end
        end
        listen("points", GameEvent.ReflashPoints, refresh)
        listen("points", GameEvent.ReflashGoldAndDiamond, refresh)
    end)
end

function ShowPointAndDiamondPanel()
    local panel = pointsPanel()
    if panel then
        fillPoints(panel)
        show(panel, true)
    end
end

function HidePointAndDiamondPanel()
    show(kept.points, false)
end

-- ---- the stage and challenge panels ----

local function fillStage(panel)
    local stage = NormalStageProgress() or 1
    setText(panel, "Panel/Fill/Stage", string.format("第 %d 关", stage))
    setText(panel, "Panel/Fill/Energy", string.format("%s %d/%d", LocalText("item_energy"), wallet.Energy(), PHY_FULL))
end

local function stagePanel()
    return keptPanel("stage", "LuaPanels/StagePanel", function(go)
        onClick(go, "Panel/Fill/Close", function()
            clickSound()
            ShowStageHide()
        end)
        onClick(go, "Panel/Fill/Start", function()
            clickSound()
            -- A stage costs one energy; without it the energy ad is offered.
            if wallet.Energy() < 1 then
                LuaTools.Instance:ShowAddPhyByAds()
                return
            end
            go:SetActive(false)
            LuaTools.Instance:OnStageStart()
        end)
    end)
end

local function fillChallenge(panel)
    setText(panel, "Panel/Fill/Tickets",
        string.format("%s x %d", LocalText("item_challenge_ticket"), wallet.Item(TICKET_ITEM)))
end

local function challengePanel()
    return keptPanel("challenge", "LuaPanels/ChallengePanel", function(go)
        onClick(go, "Panel/Fill/Close", function()
            clickSound()
            go:SetActive(false)
        end)
        onClick(go, "Panel/Fill/Start", function()
            clickSound()
            go:SetActive(false)
            LuaTools.Instance:StartAIGame()
        end)
        -- More tickets for an ad.
        onClick(go, "Panel/Fill/More", function()
            clickSound()
            LuaTools.Instance:ShowAddChallengeTicketByAds()
        end)
        listen("challenge", GameEvent.KnapsackAddItem, function()
            if alive(go) then
                fillChallenge(go)
            end
        end)
    end)
end

function ShowStagePanel()
    local panel = stagePanel()
    if panel then
        fillStage(panel)
        show(panel, true)
    end
end

function ShowChallenegPanel()
    local panel = challengePanel()
    if panel then
        fillChallenge(panel)
        show(panel, true)
    end
end

-- Back from the stages: the stage and challenge panels go, the main panel stays.
function ShowStageHide()
    show(kept.stage, false)
    show(kept.challenge, false)
end

-- ---- the main panel ----

local function mainPanel()
    return keptPanel("main", "LuaPanels/MainPanel", function(go)
        onClick(go, "Bag", function()
            clickSound()
            ShowBagsWindow()
        end)
        onClick(go, "Stages", function()
            clickSound()
            ShowStagePanel()
        end)
        onClick(go, "Challenge", function()
            clickSound()
            ShowChallenegPanel()
        end)
    end)
end

function ShowMainPanel()
    show(mainPanel(), true)
end

-- A match starts: the lobby's panels make way for it.
function HideMainPanel()
    show(kept.main, false)
    show(kept.stage, false)
    show(kept.challenge, false)
    show(kept.bag, false)
end
