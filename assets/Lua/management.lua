-- The management scene: a mall of four buildings far from the table, seen through its own camera
-- rig ("ManagementCamera", dragged by the scene's UI), with three customers walking between the
-- buildings. The node map's mall button (ChangeToManagement) goes in and the scene's back button
-- comes out again; its build button opens the build window (culture, fight, meeting, close).
--   ShowManagementScene   the crossing, the map and the main panel hidden, the mall placed
--   ShowMainScene         the mall taken down, the map and the main panel back
--   Show/HideMallBuildWindow, OpenBuildPanel/CloseBuildPanel   the build window
--   CheckFinished(name)   a customer walked its last point: it sets off on a new stroll
-- The mall has no economy, so its build slots and scenes ("SelectSlot", "BuildItemByIndex",
-- "UnlockScene") only log what they are asked.

local MALL = { x = 600, y = 0, z = 0 }
local BUILDINGS = {
    { key = "Culture", x = -6, z = 10, color = { 0.55, 0.38, 0.80 } },
    { key = "Fight", x = 6, z = 10, color = { 0.86, 0.32, 0.30 } },
    { key = "Meeting", x = -6, z = -4, color = { 0.18, 0.62, 0.56 } },
    { key = "Shop", x = 6, z = -4, color = { 0.92, 0.66, 0.22 } },
}
local CUSTOMER_COLORS = { { 0.95, 0.85, 0.70 }, { 0.40, 0.70, 0.95 }, { 0.95, 0.55, 0.70 } }
local WAIT = 2
local VISIT = 3
local VISIT_ANIMATION = 2
-- Before the door, where a customer stops at a building.
local DOOR_Z = -3.5

local function asked(name, ...)
    local parts = { "[Lua]", name }
    for i = 1, select("#", ...) do
        parts[#parts + 1] = tostring((select(i, ...)))
    end
    print(table.concat(parts, " "))
end

for _, name in ipairs({ "UnlockScene", "SelectSlot", "BuildItemByIndex" }) do
    _G[name] = function(...)
        asked(name, ...)
    end
end

local function alive(go)
    return go ~= nil and not IsNull(go)
end

local function at(x, z)
    return Vector3(MALL.x + x, MALL.y, MALL.z + z)
end

local function door(index)
    local b = BUILDINGS[index]
    return at(b.x, b.z + DOOR_Z)
end

local function place(path, position)
    local go = ResourceLoadTools.Instance:Load(path, "GameObject")
    if not go then
        warn("management: no template " .. path)
        return nil
    end
    if position then
        go.transform.position = position
    end
    return go
end

-- The scene's UI goes under the UI root's window container.
local function placeUI(path)
    local canvas = GameObject.Find("Canvas")
    local windows = canvas and canvas.transform:Find("WindowContainer")
    local go = windows and place(path)
    if go then
        go.transform:SetParent(windows, false)
        go.transform:SetAsLastSibling()
    end
    return go
end

local function onClick(go, path, action)
    local t = go.transform:Find(path)
    local button = t and t.gameObject:GetComponent("Button")
    if button then
        button:AddListener(action)
    end
end

local function paint(go, rgb)
    SetMeshColor(go, Color.new(rgb[1], rgb[2], rgb[3], 1))
end

-- The placed scene while it is shown: its pieces, customers by name, the UI and the build window.
local scene = nil

-- ---- the customers ----

local function stop(target, mode, time)
    local data = CustomerControllerData()
    data.target = target
    data.mode = mode
    data.time = time
    return data
end

-- Three buildings from the one the customer stands at: a wait, a visit inside the second, a wait.
local function visitRoute(customer)
    local from = customer.building
    local second = from % #BUILDINGS + 1
    local third = second % #BUILDINGS + 1
    local visit = stop(door(second), CustomerControllerPosMode.Interaction, VISIT)
    visit.transformContainer = scene.buildings[second].transform:Find("Seat")
    visit.interactionAnimatorValue = VISIT_ANIMATION
    customer.building = third
    return {
        stop(door(from), CustomerControllerPosMode.Wait, WAIT),
        visit,
        stop(door(third), CustomerControllerPosMode.Wait, WAIT),
    }
end

local function sendOnVisits(customer)
    local controller = customer.controller
    controller.Finished = function()
        if scene and alive(customer.go) then
            sendOnVisits(customer)
        end
    end
    controller:SetTargetData(visitRoute(customer), false)
end

-- A stroll round the walks: every door in turn, not stopping.
local function sendOnStroll(customer)
    local points = {}
    for i = 1, #BUILDINGS do
        points[#points + 1] = door((customer.building + i - 1) % #BUILDINGS + 1)
    end
    customer.controller:SetTargetPosition(points)
end

local function placeCustomers()
    scene.customers = {}
    for i, rgb in ipairs(CUSTOMER_COLORS) do
        local go = place("Management/Customer", door(i))
        if go then
            paint(go, rgb)
            local controller = go:GetComponent("CustomerController")
            local customer = { go = go, controller = controller, building = i }
            controller.customerName = "Customer" .. i
            scene.customers[controller.customerName] = customer
            scene.pieces[#scene.pieces + 1] = go
            if i == #CUSTOMER_COLORS then
                sendOnStroll(customer)
            else
                sendOnVisits(customer)
            end
        end
    end
end

function CheckFinished(name)
    local customer = scene and scene.customers[name]
    if customer and alive(customer.go) then
        sendOnStroll(customer)
    end
end

-- ---- the build window ----

local function buildWindow()
    if scene and alive(scene.window) then
        return scene.window
    end
    local go = placeUI("Management/MallBuildWindow")
    if not go then
        return nil
    end
    local bridge = MallBuildWindow.Instance
    onClick(go, "Panel/BtnCulture", function()
        bridge:OpenCulturePanel()
    end)
    onClick(go, "Panel/BtnFight", function()
        bridge:HideMallBuildWindow()
        -- Back to the lobby first: the next stage starts from there.
        if scene and alive(scene.ui) then
            scene.ui:GetComponent("ChangeToManagement"):ChangeScene()
        end
        bridge:OpenFightingPanel()
    end)
    onClick(go, "Panel/BtnMeeting", function()
        bridge:OpenMeetUnexpectedlyPanel()
    end)
    onClick(go, "Panel/BtnClose", function()
        bridge:HideMallBuildWindow()
    end)
    go:SetActive(false)
    if scene then
        scene.window = go
    end
    return go
end

function ShowMallBuildWindow()
    local window = scene and buildWindow()
    if window then
        window:SetActive(true)
        window.transform:SetAsLastSibling()
    end
end

function HideMallBuildWindow()
    if scene and alive(scene.window) then
        scene.window:SetActive(false)
    end
end

function OpenBuildPanel()
    ShowMallBuildWindow()
end

function CloseBuildPanel()
    HideMallBuildWindow()
end

-- ---- going in and out ----

local function openMall()
    local ui = UIMgr.Instance
    if ui then
        ui:ShowManagementScene()
    end
    SetMapShown(false)
    HideMainPanel()
    scene = { pieces = {}, buildings = {} }
    local function keep(go)
        if go then
            scene.pieces[#scene.pieces + 1] = go
        end
        return go
    end
    keep(place("Management/CameraRig", at(0, 0)))
    keep(place("Management/Ground", at(0, 4)))
    for i, b in ipairs(BUILDINGS) do
        local go = keep(place("Management/Building", at(b.x, b.z)))
        if go then
            paint(go, b.color)
            local label = go.transform:Find("Plate/Label")
            local text = label and label.gameObject:GetComponent("Text")
            if text then
                text.text = LocalText(b.key)
            end
            scene.buildings[i] = go
        end
    end
    placeCustomers()
    scene.ui = placeUI("Management/ManagementUI")
    if scene.ui then
        onClick(scene.ui, "BtnBack", function()
            scene.ui:GetComponent("ChangeToManagement"):ChangeScene()
        end)
        onClick(scene.ui, "BtnBuild", function()
            MallBuildWindow.Instance:ShowMallBuildWindow()
        end)
    end
end

-- The lobby's own ShowMainScene event reaches this function too (through LuaMgr): only a change of
-- scene, which sets isManagementScene once this call returns, opens the mall (a frame later).
function ShowManagementScene()
    ComponentTools.Instance:StartRoutine(function()
        coroutine.yield()
        if LuaTools.Instance.isManagementScene and not scene then
            openMall()
        end
    end)
end

function ShowMainScene()
    if scene then
        for _, go in ipairs(scene.pieces) do
            if alive(go) then
                Destroy(go)
            end
        end
        for _, go in ipairs({ scene.ui, scene.window }) do
            if alive(go) then
                Destroy(go)
            end
        end
        scene = nil
    end
    SetMapShown(true)
    ShowMainPanel()
end
