// The script environment's own types for the scripts: LuaTools with its bridge and entry points,
// LuaController, and the hook through which the scripts read the energy clock.
#include "engine/script/LuaClass.h"
#include "engine/script/LuaEnum.h"
#include "script/LuaController.h"
#include "script/LuaExports.h"
#include "script/LuaGameHooks.h"
#include "script/LuaTools.h"

namespace {

using engine::LuaClass;

void ExportLuaTools(engine::LuaState& lua, LuaTools* owner) {
    // Scripts name a chest level by this enum when they call the C++ methods; in the other
    // direction the bridge casts the mode to int, so the Lua functions receive plain numbers.
    engine::LuaEnum<TreasureChestMode>(lua, "TreasureChestMode")
        .Value("LevelA", TreasureChestMode::LevelA)
        .Value("LevelB", TreasureChestMode::LevelB)
        .Value("LevelC", TreasureChestMode::LevelC)
        .Value("LevelD", TreasureChestMode::LevelD)
        .Value("LevelE", TreasureChestMode::LevelE)
        .Value("LevelF", TreasureChestMode::LevelF);

    // The constructor lets a script build a result and hand it to OnResult or OnAIResult. Both
    // fields start as false, so a fresh record counts as an unfinished stage and OnResult returns
    // at once until Complete is set.
    LuaClass<LuaGameResult>(lua, "LuaGameResult")
        .Constructor<>()
        .Field("Complete", &LuaGameResult::Complete)
        .Field("AllCombo", &LuaGameResult::AllCombo);

    // The eight callables below are exported as fields, so a script can replace them as well as
    // read them. That is why LuaTools calls these through a local copy; its other cached callables
    // stay private to C++.
    LuaClass<LuaTools> tools(lua, "LuaTools");
    // The environment's own LuaTools, also while "main" runs inside its construction.
    tools.StaticProperty("Instance", [owner] { return owner; })
        .Method("DoString", &LuaTools::DoString)
        .Method("DoLuaFile", &LuaTools::DoLuaFile)
        .Method("Tick", &LuaTools::Tick)
        .Method("Dispose", &LuaTools::Dispose)
        .Property("Global", &LuaTools::Global)
        .Field("isManagementScene", &LuaTools::isManagementScene)
        .Field("getWatchADSNumBridage", &LuaTools::getWatchADSNumBridage)
        .Field("watchADSBridage", &LuaTools::watchADSBridage)
        .Field("surplusAdsNumBridage", &LuaTools::surplusAdsNumBridage)
        .Field("addSurplusAdsNumBridage", &LuaTools::addSurplusAdsNumBridage)
        .Field("getNextPhyTimeBridage", &LuaTools::getNextPhyTimeBridage)
        .Field("getCurrentPhyBridage", &LuaTools::getCurrentPhyBridage)
        .Field("getChallengeTicketNumBridage", &LuaTools::getChallengeTicketNumBridage)
        .Field("addChallengeTicketNumBridage", &LuaTools::addChallengeTicketNumBridage);

    // These are the names of the C++ methods, and some differ from the Lua global that the method
    // looks up: GetPhy and AddPhy call GetPower and AddPower, AddBagItem calls AddItemToBag,
    // GetSurplusAdsNum calls SurplusAdsNum, and CheckCustomerFinished calls CheckFinished. A
    // rename here changes what scripts may call on LuaTools, not which global has to be defined.
    tools.Method("GetGold", &LuaTools::GetGold)
        .Method("AddGold", &LuaTools::AddGold)
        .Method("GetDiamond", &LuaTools::GetDiamond)
        .Method("AddDiamond", &LuaTools::AddDiamond)
        .Method("GetPhy", &LuaTools::GetPhy)
        .Method("AddPhy", &LuaTools::AddPhy)
        .Method("AddBagItem", &LuaTools::AddBagItem)
        .Method("GetItemNumFromBag", &LuaTools::GetItemNumFromBag)
        .Method("GetHappyValue", &LuaTools::GetHappyValue)
        .Method("AddCueByCueID", &LuaTools::AddCueByCueID)
        .Method("GetAllCueFragmentIDs", &LuaTools::GetAllCueFragmentIDs)
        .Method("GetNowCue", &LuaTools::GetNowCue)
        .Method("SetEquipCue", &LuaTools::SetEquipCue)
        .Method("AddChallengeTicket", &LuaTools::AddChallengeTicket)
        .Method("GetChallengeTicketNum", &LuaTools::GetChallengeTicketNum)
        .Method("AddChallengeTicketNum", &LuaTools::AddChallengeTicketNum)
        .Method("GetCurrentPhy", &LuaTools::GetCurrentPhy)
        .Method("GetNextPhyTime", &LuaTools::GetNextPhyTime)
        .Method("GetWatchADSNum", &LuaTools::GetWatchADSNum)
        .Method("WatchADS", &LuaTools::WatchADS)
        .Method("GetSurplusAdsNum", &LuaTools::GetSurplusAdsNum)
        .Method("AddSurplusAdsNum", &LuaTools::AddSurplusAdsNum)
        .Method("ShowBagsWindow", &LuaTools::ShowBagsWindow)
        .Method("ShowStageHide", &LuaTools::ShowStageHide)
        .Method("ShowMainPanel", &LuaTools::ShowMainPanel)
        .Method("HideMainPanel", &LuaTools::HideMainPanel)
        .Method("ShowChallenegPanel", &LuaTools::ShowChallenegPanel)
        .Method("ShowStagePanel", &LuaTools::ShowStagePanel)
        .Method("ShowPointAndDiamondPanel", &LuaTools::ShowPointAndDiamondPanel)
        .Method("HidePointAndDiamondPanel", &LuaTools::HidePointAndDiamondPanel)
        .Method("ShowManagementScene", &LuaTools::ShowManagementScene)
        .Method("ShowMainScene", &LuaTools::ShowMainScene)
        .Method("LowestCostItemCost", &LuaTools::LowestCostItemCost)
        .Method("UnlockScene", &LuaTools::UnlockScene)
        .Method("OpenBuildPanel", &LuaTools::OpenBuildPanel)
        .Method("CloseBuildPanel", &LuaTools::CloseBuildPanel)
        .Method("BuildItem", &LuaTools::BuildItem)
        .Method("SelectSlot", &LuaTools::SelectSlot)
        .Method("BuildItemByIndex", &LuaTools::BuildItemByIndex)
        .Method("ShowMallBuildWindow", &LuaTools::ShowMallBuildWindow)
        .Method("HideMallBuildWindow", &LuaTools::HideMallBuildWindow)
        .Method("UnlockBeautyBtn", &LuaTools::UnlockBeautyBtn)
        .Method("UnlockTaskBtn", &LuaTools::UnlockTaskBtn)
        .Method("UnlockBagBtn", &LuaTools::UnlockBagBtn)
        .Method("UnlockChestBtn", &LuaTools::UnlockChestBtn)
        .Method("UnlockMeetingBtn", &LuaTools::UnlockMeetingBtn)
        .Method("CheckCustomerFinished", &LuaTools::CheckCustomerFinished)
        .Method("AddTreasureChest", &LuaTools::AddTreasureChest)
        .Method("FinishTreasureChestCD", &LuaTools::FinishTreasureChestCD)
        .Method("OpenTreasureChest", &LuaTools::OpenTreasureChest)
        .Method("OpenTreasureChestPanel", &LuaTools::OpenTreasureChestPanel)
        .Method("CloseTreasureChestPanel", &LuaTools::CloseTreasureChestPanel)
        .Method("GetRewardImmediately", &LuaTools::GetRewardImmediately)
        .Method("UnlockBilliardParlour", &LuaTools::UnlockBilliardParlour)
        .Method("BuildBilliardTable", &LuaTools::BuildBilliardTable)
        .Method("OnStageStart", &LuaTools::OnStageStart)
        .Method("OnResult", &LuaTools::OnResult)
        .Method("StartAIGame", &LuaTools::StartAIGame)
        .Method("OnAIResult", &LuaTools::OnAIResult)
        .Method("ShowAddPhyByAds", &LuaTools::ShowAddPhyByAds)
        .Method("ShowAddChallengeTicketByAds", &LuaTools::ShowAddChallengeTicketByAds);
}

// Instance is looked up inside the lambda rather than captured here, since the environment is
// exported without regard to whether a controller exists yet. The five callables are exposed by
// member pointer, so a script works on the fields of the controller itself.
void ExportLuaController(engine::LuaState& lua) {
    LuaClass<LuaController>(lua, "LuaController")
        .Base<engine::Behaviour>()
        .StaticProperty("Instance", [] { return LuaController::Instance(); })
        .Field("luaStart", &LuaController::luaStart)
        .Field("luaEnable", &LuaController::luaEnable)
        .Field("luaDisable", &LuaController::luaDisable)
        .Field("luaUpdate", &LuaController::luaUpdate)
        .Field("luaOnDestroy", &LuaController::luaOnDestroy);
}

}  // namespace

namespace LuaExports {

// Works from the owner it is given and does not ask for LuaTools::Instance(), because the exports
// are made from within LuaTools::Init. The two functions set here are plain globals, not members
// of an exported class.
void ExportScript(engine::LuaState& lua, LuaTools& owner) {
    ExportLuaTools(lua, &owner);
    ExportLuaController(lua);
    // The stage the scripts' stage panel starts (the player's normal-stage progress); nil until the
    // player state store provides it.
    lua.SetFunction("NormalStageProgress", []() -> std::optional<int> {
        // The hook is read from its slot on each call, so one that is installed, replaced or reset
        // after the export takes effect without exporting again.
        const auto& progress = LuaGameHooks::PlayerStore().NormalStageProgress;
        // Calling an empty std::function would throw. Returning no value also lets a script tell a
        // missing store from a real progress of 0.
        if (!progress) return std::nullopt;
        return progress();
    });
    // Seconds until the next energy point, nil until the player state store provides them.
    lua.SetFunction("SecondsToNextPhy", []() -> std::optional<int64_t> {
        // As above, the slot is consulted at call time and nothing is cached between calls, so a
        // script that shows a countdown has to ask again for each update.
        const auto& seconds = LuaGameHooks::PlayerStore().SecondsToNextPhy;
        // Nil means that the clock is unknown, which differs from 0 seconds left; a script must
        // test for nil before it does arithmetic with the result.
        if (!seconds) return std::nullopt;
        return seconds();
    });
}

}  // namespace LuaExports
