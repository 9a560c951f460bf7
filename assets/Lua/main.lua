-- The script environment's start (run once, when the environment is created): the wallet and its
-- functions, then the panels, management-scene and treasure-chest functions the game calls.
require("bridge")
require("panels")
require("management")
