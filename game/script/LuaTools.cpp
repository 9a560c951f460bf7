/*
 * Joins the C++ game and its Lua scripts in both directions. Init creates the environment, exports
 * the types, adds the resource searcher and runs "main"; the bridge methods then find the script's
 * global functions by name and keep each in a cached callable. The other way round, scripts call
 * the entry points at the end, which reach the player store, the match controller and the ad
 * window through LuaGameHooks and give up early when a hook they need is absent. The shared luaEnv
 * is null before Init and after Dispose, so code that uses it directly checks it first.
 */
#include "script/LuaTools.h"

#include "ai/config/LocalData_AI.h"
#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "data/io/ResourceLoadTools.h"
#include "engine/core/Log.h"
#include "engine/res/TextAsset.h"
#include "script/LuaExports.h"

namespace {

// Logged by DoLuaFile and DoString alike, after Dispose as well as before the environment exists.
constexpr const char* kNotInitialised = "Lua尚未初始化";

}  // namespace

// Lists the Lua globals, not the C++ methods, so the spelling must match the name given to Bind,
// CallInt or CallVoid: "GetPower" stands here for GetPhy. UnlockBilliardParlour and
// BuildBilliardTable have no entry because they go through UnlockScene and BuildItem. A new bridge
// method needs its global added here to be covered by the start-up check.
const std::vector<std::string_view>& LuaTools::BridgedFunctionNames() {
    static const std::vector<std::string_view> names = {
        "GetGold",
        "AddGold",
        "GetDiamond",
        "AddDiamond",
        "GetPower",
        "AddPower",
        "AddItemToBag",
        "GetItemNumFromBag",
        "GetHappyValue",
        "AddCueByCueID",
        "GetAllCueFragmentIDs",
        "GetNowCue",
        "SetEquipCue",
        "AddChallengeTicket",
        "GetChallengeTicketNum",
        "AddChallengeTicketNum",
        "GetCurrentPhy",
        "GetNextPhyTime",
        "GetWatchADSNum",
        "WatchADS",
        "SurplusAdsNum",
        "AddSurplusAdsNum",
        "ShowBagsWindow",
        "ShowStageHide",
        "ShowMainPanel",
        "HideMainPanel",
        "ShowChallenegPanel",
        "ShowStagePanel",
        "ShowPointAndDiamondPanel",
        "HidePointAndDiamondPanel",
        "ShowManagementScene",
        "ShowMainScene",
        "LowestCostItemCost",
        "UnlockScene",
        "OpenBuildPanel",
        "CloseBuildPanel",
        "BuildItem",
        "SelectSlot",
        "BuildItemByIndex",
        "ShowMallBuildWindow",
        "HideMallBuildWindow",
        "UnlockBeautyBtn",
        "UnlockTaskBtn",
        "UnlockBagBtn",
        "UnlockChestBtn",
        "UnlockMeetingBtn",
        "CheckFinished",
        "AddTreasureChest",
        "FinishTreasureChestCD",
        "OpenTreasureChest",
        "OpenTreasureChestPanel",
        "CloseTreasureChestPanel",
        "GetRewardImmediately",
    };
    return names;
}

// ---- the environment ----

void LuaTools::Init() {
    SingletonBase::Init();
    // A repeated Init keeps the running environment, with its script state, and does not run
    // "main" again.
    if (luaEnv) return;
    // Assigned before the exports and "main", because DoLuaFile below, and scripts that call back
    // into LuaTools, need luaEnv to be set.
    luaEnv = std::make_shared<engine::LuaState>();
    // The types must be in place before "main" uses them, and the searcher must be added before
    // require can find "main" among the game's resources.
    LuaExports::ExportAll(*luaEnv, *this);
    luaEnv->AddSearcher(&LuaTools::CustomResourceLuaLoader, "the game's resources");
    // A broken "main" is logged here rather than thrown: otherwise every later use of Instance()
    // would build a new environment and run "main" again. The bridge then finds what main defined.
    try {
        DoLuaFile("main");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("the script main failed: ") + e.what());
    }
    // Runs even when "main" failed part of the way, so the log then names the functions that were
    // not defined.
    CheckBridgedFunctions();
}

void LuaTools::CheckBridgedFunctions() const {
    if (!luaEnv || !luaEnv->IsOpen()) return;
    engine::LuaRef globals = luaEnv->Global();
    for (std::string_view name : BridgedFunctionNames()) {
        // A global that is absent or holds some other value fails this test alike. The check only
        // logs: start-up continues, and the trouble returns when that function is called.
        if (!globals.Get<engine::LuaRef>(std::string(name)).IsFunction())
            engine::Log::Error("script function missing: " + std::string(name));
    }
}

// Since require remembers the modules it has loaded, asking for the same name again does not run
// the file a second time. A script error leaves as an exception; Init catches it for "main", other
// callers must expect it.
void LuaTools::DoLuaFile(const std::string& fileName) {
    if (!luaEnv || !luaEnv->IsOpen()) {
        engine::Log::Error(kNotInitialised);
        return;
    }
    // The name goes to require as its argument; it is never spliced into code.
    luaEnv->Global().Get<engine::LuaRef>("require").Call<void>(fileName);
}

// Unlike DoLuaFile, this runs the given text anew on each call.
void LuaTools::DoString(const std::string& lua) {
    if (!luaEnv || !luaEnv->IsOpen()) {
        engine::Log::Error(kNotInitialised);
        return;
    }
    luaEnv->DoString(lua, "chunk");
}

// Without an open environment the caller gets an empty reference instead of an exception.
engine::LuaRef LuaTools::Global() const {
    if (!luaEnv || !luaEnv->IsOpen()) return {};
    return luaEnv->Global();
}

void LuaTools::Tick() {
    if (luaEnv && luaEnv->IsOpen()) luaEnv->Tick();
}

void LuaTools::Dispose() {
    if (!luaEnv) return;
    luaEnv->Dispose();
    // The closed state is kept rather than released, while the move leaves luaEnv null. Further
    // bridge use therefore sees no environment, a second Dispose returns at once, and a later Init
    // can build a new one.
    disposedEnv = std::move(luaEnv);
}

std::optional<std::string> LuaTools::CustomResourceLuaLoader(const std::string& name) {
    // Module names are flat: "mainscene" loads "Lua/mainscene.lua", and "ui.shop" would look for
    // "Lua/ui.shop.lua", as a single dot is not turned into a folder. Separators and ".." are
    // refused so that a name cannot lead out of the Lua folder.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        engine::Log::Error("refused Lua module name: " + name);
        throw std::invalid_argument("the module name '" + name + "' is refused");
    }
    auto asset = ResourceLoadTools::Instance().Load<engine::TextAsset>("Lua/" + name + ".lua");
    // No value means that the module was not found here, which is kept apart from the exception
    // for a refused name.
    if (!asset) return std::nullopt;
    return asset->bytes();
}

// For getters that return a plain int, where no value could stand for "missing"; those returning
// an optional give back nullopt instead.
void LuaTools::ThrowMissing(const char* name) {
    throw InvalidOperationError(std::string("the script function ") + name + " is missing");
}

// ---- the bridge ----

double LuaTools::GetGold() {
    return CallInt(getGoldBridage, "GetGold");
}

void LuaTools::AddGold(double num) {
    CallVoid(addGoldBridage, "AddGold", num);
}

double LuaTools::GetDiamond() {
    return CallInt(getDiamondBridage, "GetDiamond");
}

void LuaTools::AddDiamond(double num) {
    CallVoid(addDiamondBridage, "AddDiamond", num);
}

int LuaTools::GetPhy() {
    // Reads the number from the global GetPower; GetCurrentPhy further down is a separate script
    // function that returns text.
    return CallInt(getPowerBridage, "GetPower");
}

void LuaTools::AddPhy(double num) {
    CallVoid(addPowerBridage, "AddPower", num);
}

void LuaTools::AddBagItem(int ItemID, int64_t num) {
    // The count crosses into Lua as a double, which holds whole numbers exactly up to
    // 9007199254740992 (2 to the power 53).
    CallVoid(addItemToBagBridage, "AddItemToBag", ItemID, static_cast<double>(num));
}

int LuaTools::GetItemNumFromBag(int itemID) {
    return CallInt(getItemNumFromBagBridage, "GetItemNumFromBag", itemID);
}

int LuaTools::GetHappyValue() {
    return CallInt(getHappyValueBridage, "GetHappyValue");
}

void LuaTools::AddCueByCueID(int cueID) {
    CallVoid(addCueByCueIDBridage, "AddCueByCueID", cueID);
}

std::optional<std::vector<std::string>> LuaTools::GetAllCueFragmentIDs() {
    // A missing function gives nullopt, which a caller can tell from an empty list.
    if (!Bind(getAllCueFragmentIDsBridage, "GetAllCueFragmentIDs")) return std::nullopt;
    return getAllCueFragmentIDsBridage();
}

int LuaTools::GetNowCue() {
    // Looked up on every call, as a script may define it anew; bound again only when it has.
    const void* function = luaEnv && luaEnv->IsOpen() ? luaEnv->GlobalFunctionIdentity("GetNowCue") : nullptr;
    // A non-null identity also proves that luaEnv is set and open, so the lines below use it
    // without another check.
    if (!function) ThrowMissing("GetNowCue");
    // The bound callable keeps both its function and its state alive, so neither identity is reused.
    if (function != nowCueFunction || luaEnv->life().get() != nowCueLife) {
        // Two keys are compared: a script that redefines GetNowCue changes the function, and a new
        // environment changes the life pointer. The callable is bound before the keys are stored,
        // so if binding throws, the old keys remain and the next call tries again.
        getNowCueBridage = luaEnv->GetFunction<int()>("GetNowCue");
        nowCueFunction = function;
        nowCueLife = luaEnv->life().get();
    }
    return getNowCueBridage();
}

void LuaTools::SetEquipCue(int cueID) {
    CallVoid(setEquipCueBridage, "SetEquipCue", cueID);
}

void LuaTools::AddChallengeTicket(double num) {
    CallVoid(addChallengeTicketBridage, "AddChallengeTicket", num);
}

// The eight public caches are called through a copy: a script may replace the field while its own
// callable is running.

int LuaTools::GetChallengeTicketNum() {
    // A made-up 0 would look like a real count of tickets, so a missing function throws here,
    // while AddChallengeTicketNum below simply returns.
    if (!Bind(getChallengeTicketNumBridage, "GetChallengeTicketNum")) ThrowMissing("GetChallengeTicketNum");
    auto call = getChallengeTicketNumBridage;
    return call();
}

void LuaTools::AddChallengeTicketNum(int num) {
    if (!Bind(addChallengeTicketNumBridage, "AddChallengeTicketNum")) return;
    auto call = addChallengeTicketNumBridage;
    call(num);
}

std::optional<std::string> LuaTools::GetCurrentPhy() {
    if (!Bind(getCurrentPhyBridage, "GetCurrentPhy")) return std::nullopt;
    auto call = getCurrentPhyBridage;
    return call();
}

std::optional<std::string> LuaTools::GetNextPhyTime() {
    if (!Bind(getNextPhyTimeBridage, "GetNextPhyTime")) return std::nullopt;
    auto call = getNextPhyTimeBridage;
    return call();
}

int LuaTools::GetWatchADSNum() {
    if (!Bind(getWatchADSNumBridage, "GetWatchADSNum")) ThrowMissing("GetWatchADSNum");
    auto call = getWatchADSNumBridage;
    return call();
}

void LuaTools::WatchADS() {
    if (!Bind(watchADSBridage, "WatchADS")) return;
    auto call = watchADSBridage;
    call();
}

int LuaTools::GetSurplusAdsNum() {
    // The global is SurplusAdsNum, without the "Get" of this method; it must be spelt as in
    // BridgedFunctionNames.
    if (!Bind(surplusAdsNumBridage, "SurplusAdsNum")) ThrowMissing("SurplusAdsNum");
    auto call = surplusAdsNumBridage;
    return call();
}

void LuaTools::AddSurplusAdsNum(int num) {
    if (!Bind(addSurplusAdsNumBridage, "AddSurplusAdsNum")) return;
    auto call = addSurplusAdsNumBridage;
    call(num);
}

void LuaTools::ShowBagsWindow() {
    CallVoid(showBagsWindowBridage, "ShowBagsWindow");
}

void LuaTools::ShowStageHide() {
    CallVoid(showStageHideBridage, "ShowStageHide");
}

void LuaTools::ShowMainPanel() {
    CallVoid(showMainPanelBridage, "ShowMainPanel");
}

void LuaTools::HideMainPanel() {
    CallVoid(hideMainPanelBridage, "HideMainPanel");
}

void LuaTools::ShowChallenegPanel() {
    CallVoid(showChallenegPanelBridage, "ShowChallenegPanel");
}

void LuaTools::ShowStagePanel() {
    CallVoid(showStagePanelBridage, "ShowStagePanel");
}

void LuaTools::ShowPointAndDiamondPanel() {
    CallVoid(showPointAndDiamondPanelBridage, "ShowPointAndDiamondPanel");
}

void LuaTools::HidePointAndDiamondPanel() {
    CallVoid(hidePointAndDiamondPanelBridage, "HidePointAndDiamondPanel");
}

void LuaTools::ShowManagementScene() {
    CallVoid(showManagementSceneBridage, "ShowManagementScene");
}

void LuaTools::ShowMainScene() {
    CallVoid(showMainSceneBridage, "ShowMainScene");
}

int LuaTools::LowestCostItemCost() {
    return CallInt(lowestCostItemCostBridage, "LowestCostItemCost");
}

void LuaTools::UnlockScene(const std::string& sceneID) {
    CallVoid(unlockSceneBridage, "UnlockScene", sceneID);
}

void LuaTools::OpenBuildPanel() {
    CallVoid(openBuildPanelBridage, "OpenBuildPanel");
}

void LuaTools::CloseBuildPanel() {
    CallVoid(closeBuildPanelBridage, "CloseBuildPanel");
}

void LuaTools::BuildItem(const std::string& itemID) {
    CallVoid(buildItemBridage, "BuildItem", itemID);
}

void LuaTools::SelectSlot(int sceneIndex, int itemIndex) {
    CallVoid(selectSlotBridage, "SelectSlot", sceneIndex, itemIndex);
}

void LuaTools::BuildItemByIndex(int sceneIndex, int itemIndex) {
    CallVoid(buildItemByIndexBridage, "BuildItemByIndex", sceneIndex, itemIndex);
}

void LuaTools::ShowMallBuildWindow() {
    CallVoid(showMallBuildWindowBridage, "ShowMallBuildWindow");
}

void LuaTools::HideMallBuildWindow() {
    CallVoid(hideMallBuildWindowBridage, "HideMallBuildWindow");
}

void LuaTools::UnlockBeautyBtn() {
    CallVoid(unlockBeautyBtnBridage, "UnlockBeautyBtn");
}

void LuaTools::UnlockTaskBtn() {
    CallVoid(unlockTaskBtnBridage, "UnlockTaskBtn");
}

void LuaTools::UnlockBagBtn() {
    CallVoid(unlockBagBtnBridage, "UnlockBagBtn");
}

void LuaTools::UnlockChestBtn() {
    CallVoid(unlockChestBtnBridage, "UnlockChestBtn");
}

void LuaTools::UnlockMeetingBtn() {
    CallVoid(unlockMeetingBtnBridage, "UnlockMeetingBtn");
}

void LuaTools::CheckCustomerFinished(const std::string& customerName) {
    CallVoid(checkFinishedBridage, "CheckFinished", customerName);
}

void LuaTools::AddTreasureChest(TreasureChestMode mode, int count) {
    // Bound before the log line and called after it, so the mode's number is logged even when the
    // script function is missing.
    bool found = Bind(addTreasureChestBridage, "AddTreasureChest");
    engine::Log::Info(std::to_string(static_cast<int>(mode)));
    if (found) addTreasureChestBridage(static_cast<int>(mode), count);
}

void LuaTools::FinishTreasureChestCD(TreasureChestMode mode) {
    // The mode is passed as its underlying number, so the values of TreasureChestMode are part of
    // the contract with the scripts.
    CallVoid(finishTreasureChestCDBridage, "FinishTreasureChestCD", static_cast<int>(mode));
}

void LuaTools::OpenTreasureChest(TreasureChestMode mode) {
    CallVoid(openTreasureChestBridage, "OpenTreasureChest", static_cast<int>(mode));
}

void LuaTools::OpenTreasureChestPanel() {
    CallVoid(openTreasureChestPanelBridage, "OpenTreasureChestPanel");
}

void LuaTools::CloseTreasureChestPanel() {
    CallVoid(closeTreasureChestPanelBridage, "CloseTreasureChestPanel");
}

void LuaTools::GetRewardImmediately(TreasureChestMode mode) {
    CallVoid(getRewardImmediatelyBridage, "GetRewardImmediately", static_cast<int>(mode));
}

void LuaTools::UnlockBilliardParlour() {
    // Shares the cached callable and the missing-function handling of UnlockScene; only the scene
    // ID is fixed here.
    UnlockScene("11001");
}

void LuaTools::BuildBilliardTable() {
    BuildItem("11101");
}

// ---- entry points for the scripts ----

void LuaTools::OnStageStart() {
    const LuaPlayerStoreHooks& store = LuaGameHooks::PlayerStore();
    const auto& startGame = LuaGameHooks::StartGame();
    // Every hook used below is tested before the energy is spent, so a start that cannot even be
    // attempted costs the player nothing.
    if (!store.ForStageStart() || !startGame) {
        engine::Log::Error("OnStageStart: no stage can start yet (player store or match controller missing)");
        return;
    }
    // Taken before the match is asked to start; the refusal branch below has to undo this and the
    // hidden main scene.
    store.AddPhy(-1);
    EventMgr::Tigger(GameEvent::HideMainScene);
    // Read once, so the stage, its node ID and the log message agree: a progress of 12 starts
    // stage 12 with node "12".
    int progress = store.NormalStageProgress();
    // The braces fill LuaStageRequest by position: type, stage, callback, reporter type, node ID.
    // A member inserted in the middle of that struct would shift them. The callback captures
    // nothing and looks up LuaTools when the result arrives.
    bool started = startGame({StageTypeNormalThreeStar, progress,
                              [](const LuaGameResult& result) { LuaTools::Instance().OnResult(result); }, 0,
                              std::to_string(progress)});
    if (!started) {
        engine::Log::Errorf("OnStageStart: three-star stage {} did not start; the energy is given back",
                            progress);
        // Gives back exactly the one point taken above, then brings the main scene back.
        store.AddPhy(1);
        EventMgr::Tigger(GameEvent::ShowMainScene);
    }
}

void LuaTools::OnResult(const LuaGameResult& o) {
    // An unfinished stage changes nothing, even if AllCombo is set.
    if (!o.Complete) return;
    const LuaPlayerStoreHooks& store = LuaGameHooks::PlayerStore();
    if (!store.ForStageResult()) {
        engine::Log::Error("OnResult: the player store is missing; the all-combo flag is not recorded");
        return;
    }
    int progress = store.NormalStageProgress();
    // The flag is only ever set here, never cleared. A first all-combo stores it and writes both
    // log lines, a repeated one writes only the last, and a finish without all-combo writes none.
    if (!store.GetNormalStarStageIsAllcombo(progress)) {
        if (!o.AllCombo) return;
        DebugTools::Log(DebugLogType::NodeCtrl, "!node.IsAllCombo && result.AllCombo");
        store.SetNormalStarStageAllCombo(progress);
    }
    if (o.AllCombo) DebugTools::Log(DebugLogType::NodeCtrl, "result.AllCombo");
}

void LuaTools::StartAIGame() {
    const LuaPlayerStoreHooks& store = LuaGameHooks::PlayerStore();
    const auto& startGame = LuaGameHooks::StartGame();
    if (!store.ForAIStage() || !startGame) {
        engine::Log::Error(
            "StartAIGame: no AI stage can start yet (player store or match controller missing)");
        return;
    }
    // The same 3 is used for the row, for SetAIStageUID and for the node ID "3", so these must
    // change together; the stage to start comes from the row.
    std::shared_ptr<AIConfig> row = LocalData_AI::Instance().GetAILevelListConfig(3);
    // Tested before the store is touched, so a missing row leaves the boss icon, cue and stage UID
    // as they were.
    if (!row) {
        engine::Log::Error("StartAIGame: there is no AI level at position 3");
        return;
    }
    // The boss data is stored before startGame is called, so it is already there while the stage
    // is being set up. No energy is spent on this path, so a refusal has none to return.
    store.SetBOSSIcon(row->bossIcon);
    store.SetBOSSCue(row->CueID);
    store.SetAIStageUID(3);
    if (!startGame({StageTypeAI, row->stageID,
                    [](const LuaGameResult& result) { LuaTools::Instance().OnAIResult(result); }, 0, "3"}))
        engine::Log::Errorf("StartAIGame: AI stage {} did not start", row->stageID);
}

void LuaTools::OnAIResult(const LuaGameResult& o) {
    // Raised for a lost stage as well as a won one; the result only selects the log text.
    EventMgr::Tigger(GameEvent::StageBossReturnMap);
    DebugTools::Log(DebugLogType::AINodeCtl, o.Complete ? "通过AI关卡" : "没有通过AI关卡");
}

void LuaTools::ShowAddPhyByAds() {
    const auto& open = LuaGameHooks::AdsRewardWindow();
    if (!open) {
        engine::Log::Error("ShowAddPhyByAds: the watch-an-ad window is not available");
        return;
    }
    // Both ad entry points open the same window, and the AdsRewardType number alone tells it which
    // reward is meant.
    open(AdsRewardPhy);
}

void LuaTools::ShowAddChallengeTicketByAds() {
    // Fetched on each call, so a window hook installed later works without any further set-up
    // here.
    const auto& open = LuaGameHooks::AdsRewardWindow();
    if (!open) {
        engine::Log::Error("ShowAddChallengeTicketByAds: the watch-an-ad window is not available");
        return;
    }
    open(AdsRewardChallengeTicket);
}
