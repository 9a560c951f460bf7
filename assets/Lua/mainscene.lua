-- The scene script (run when the scene's LuaMgr wakes, after main): the lobby's main panel, the
-- functions LuaMgr relays game events to, and the debug key's build window. The last ones' screens
-- come with the management scene; until then each logs what it was asked.

local function logging(name)
    _G[name] = function()
        print("[Lua] " .. name)
    end
end

for _, name in ipairs({ "UpdateMallBuildWindowTop", "HideManagementScene", "PlayMovieShowNext",
    "TestShowBuildingWindow" }) do
    logging(name)
end

ShowMainPanel()
