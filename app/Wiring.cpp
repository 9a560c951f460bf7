/*
 * Builds a list that pairs the name of each connection between the game's parts with whether it is
 * in place at the moment of the call. It reads hook holders, registries and the UI manager's panel
 * references, and tests the hooks without calling them. A fixed table comes first, followed by
 * rows generated for the stage types, one for the treasure reporter and one for each match aid.
 * The result is a snapshot, so hooks installed or panels placed later show up only in a new call.
 */
#include "app/Wiring.h"

#include "ai/duel/AIDuelLinks.h"
#include "core/GlobalTimerCtrl.h"
#include "data/GameProcessService.h"
#include "data/StoreAttribution.h"
#include "data/UserDataMgr.h"
#include "data/config/PlayerGrowthLevels.h"
#include "economy/EconomyLinks.h"
#include "hud/HudLinks.h"
#include "hud/report/ReportHooks.h"
#include "map/MapScreenLinks.h"
#include "map/config/BuildingHooks.h"
#include "match/MatchHooks.h"
#include "match/StageModes.h"
#include "script/Knapsack.h"
#include "script/LuaExternalExports.h"
#include "script/LuaGameHooks.h"
#include "services/NetWorkHooks.h"
#include "shop/ShopLinks.h"
#include "stages/StageModeHooks.h"
#include "stages/config/StageInPlay.h"
#include "table/TableMatchState.h"
#include "table/cue/CueHooks.h"
#include "towns/video/VideoWindow.h"
#include "ui/ShellLinks.h"
#include "ui/UIMgr.h"

namespace {

// Turns a hook into a plain bool. The cast is needed because a callable wrapper such as
// std::function converts to bool only explicitly, and filling a bool member from a braced row is
// not a context that allows it. The panel rows need no such help, since the && operator converts
// its operands itself.
template <typename F>
bool Set(const F& hook) {
    return static_cast<bool>(hook);
}

}  // namespace

// Call it after the hooks are installed and the main scene has set up its UIMgr; earlier calls are
// valid but report the parts not yet there as false. A row that joins several hooks with && is
// true only when all of them are set: with PocketEventHud's Point and StartMissListener set but
// ClearMissListener empty, the row is false, and its name does not tell which of the three is
// absent. A new hook gets no row by itself unless one of the generated groups below covers it.
std::vector<WiringPoint> GameWiring() {
    const LuaPlayerStoreHooks& store = LuaGameHooks::PlayerStore();
    const OnlineBonusTickServices& bonus = OnlineBonusTickServices::Current();
    const MatchHooks& match = MatchHooks::Instance();
    // May be null when no UI manager exists. Each row that reads a panel therefore tests ui first,
    // so without a manager these rows come out false instead of dereferencing null, while the rows
    // for hooks held elsewhere keep their own answers.
    const UIMgr* ui = UIMgr::Instance();
    // The conditions are evaluated while the list is being built, and the rows keep the resulting
    // bools, not references to the hooks.
    std::vector<WiringPoint> points = {
        // The framework and the configuration.
        {"OnlineBonusTickServices.minusAllOnlineBonus", Set(bonus.minusAllOnlineBonus)},
        {"OnlineBonusTickServices.extraBonusCount", Set(bonus.extraBonusCount)},
        {"OnlineBonusTickServices.extraBonusUpdateCurrentTime", Set(bonus.extraBonusUpdateCurrentTime)},
        {"PlayerGrowthLevels reader", PlayerGrowthLevels::HasReader()},
        {"StageInPlay", StageInPlay::IsInstalled()},
        // The scripts.
        {"LuaGameHooks.PlayerStore", store.ForStageStart() && store.ForStageResult() && store.ForAIStage()},
        {"LuaGameHooks.PlayerStore.SecondsToNextPhy", Set(store.SecondsToNextPhy)},
        {"LuaGameHooks.StartGame", Set(LuaGameHooks::StartGame())},
        {"LuaGameHooks.AdsRewardWindow", Set(LuaGameHooks::AdsRewardWindow())},
        {"Knapsack equipment grants", Knapsack::Instance().HasEquipmentGrantListener()},
        {"LuaExternalExports AudioMgr", LuaExternalExports::IsRegistered("AudioMgr")},
        {"LuaExternalExports NetWorkMgr", LuaExternalExports::IsRegistered("NetWorkMgr")},
        // The saved state.
        {"UserDataMgr scene-change tip", UserDataMgr::HasSceneChangeTip()},
        {"GameProcessService live values", GameProcessService::HasLiveValues()},
        {"StoreAttribution sink", StoreAttribution::HasSink()},
        // The services.
        {"NetWorkHooks.Tips", NetWorkHooks::HasTips()},
        {"NetWorkHooks.ShowNoWifiPanel", NetWorkHooks::HasShowNoWifiPanel()},
        {"NetWorkHooks.TipsDebug", NetWorkHooks::HasTipsDebug()},
        // The UI shell.
        {"ShellLinks.matchNotStarted", Set(ShellLinks::matchNotStarted)},
        {"ShellLinks.openSpecialStageWindow", Set(ShellLinks::openSpecialStageWindow)},
        // The table.
        {"TableMatchState", TableMatchState::IsInstalled()},
        {"CueHooks.SetRedPoint", CueHooks::HasSetRedPoint()},
        {"CueHooks.IsControlGuidePassed", CueHooks::HasIsControlGuidePassed()},
        // The panels and windows of the match under the UI root.
        {"UIMgr.GamePanel", ui && ui->GamePanel},
        {"UIMgr.ReportWindow", ui && ui->ReportWindow},
        {"UIMgr.normalStarReportWindow", ui && ui->normalStarReportWindow},
        {"UIMgr.HPNotEnoughWindow", ui && ui->HPNotEnoughWindow},
        {"UIMgr.SetWindow", ui && ui->SetWindow},
        {"UIMgr.VideoWindow", ui && ui->VideoWindow},
        {"UIMgr.editVideoWindow", ui && ui->editVideoWindow},
        // The quest window of the map's quest button.
        {"UIMgr.questWindow", ui && ui->questWindow},
        {"UIMgr.hightLightController", ui && ui->hightLightController},
        // The report windows' links above them.
        {"ReportHooks.OpenRewards", Set(ReportHooks::Instance().OpenRewards)},
        {"ReportHooks.OpenLevelUp", Set(ReportHooks::Instance().OpenLevelUp)},
        {"ReportHooks.OpenGuessDice", Set(ReportHooks::Instance().OpenGuessDice)},
        {"ReportHooks.BonusBallGold", Set(ReportHooks::Instance().BonusBallGold)},
        // The challenge buildings' dice gamble.
        {"BuildingHooks.OpenGuessDice", Set(BuildingHooks::Instance().OpenGuessDice)},
        // The match's parts above it.
        {"MatchHooks.SpecialEffectsDisplayer",
         Set(match.SpecialEffectsDisplayer.Open) && Set(match.SpecialEffectsDisplayer.Close)},
        {"MatchHooks.BuffBalls", Set(match.BuffBalls.IsDiamondBall)},
        // Start/ClearMissListener call MissManager::StartListener and ClearListener, whose original
        // does nothing ({}): installed, they switch nothing.
        {"MatchHooks.PocketEventHud", Set(match.PocketEventHud.Point) &&
                                          Set(match.PocketEventHud.StartMissListener) &&
                                          Set(match.PocketEventHud.ClearMissListener)},
        {"HudLinks.showQuickShop", Set(HudLinks::showQuickShop)},
        {"StageModeHooks", Set(StageModeHooks::Instance().PopupWindow) &&
                               Set(StageModeHooks::Instance().PopupWindowGlobal) &&
                               Set(StageModeHooks::Instance().OpenReward)},
        // The replay window's offer of a lucky-ring stage.
        {"VideoWindow.showSpecialStagePrompt", Set(VideoWindow::showSpecialStagePrompt)},
        // The duel's free ball.
        {"AIDuelLinks.ballInHand", Set(AIDuelLinks::ballInHand)},
        // The economy's widgets and windows.
        {"EconomyLinks.Match", EconomyLinks::Match().Installed()},
        {"EconomyLinks.RewardPopup", Set(EconomyLinks::GetRewardPopup())},
        // The shop.
        {"ShopLinks.popupWindowGlobal", Set(ShopLinks::popupWindowGlobal)},
        {"ShopLinks.setMapBird", Set(ShopLinks::setMapBird)},
        // The towns.
        {"MapScreenLinks.townsWake", Set(MapScreenLinks::townsWake)},
        {"UIMgr.TownsCtrl", ui && ui->TownsCtrl},
        {"LuaExternalExports MallBuildWindow", LuaExternalExports::IsRegistered("MallBuildWindow")},
        {"LuaExternalExports CustomerController", LuaExternalExports::IsRegistered("CustomerController")},
        // The world map.
        {"UIMgr.MapPanel", ui && ui->MapPanel},
        {"VideoWindow.showWorldMap", Set(VideoWindow::showWorldMap)},
    };
    // Every stage type has its mode.
    for (const auto& type : EngineJsonEnumNames(std::type_identity<StageType>{}))
        points.push_back({"StageModes." + std::string(type.name), StageModes::IsRegistered(type.value)});
    // The treasure reporter is looked up by its own key and not by a stage type, so the loop over
    // the stage types does not cover it and it needs a separate row.
    points.push_back({"StageModes reporter of treasure nodes",
                      StageModes::IsReporterRegistered(StageModes::kTreasureReporter)});
    // Walks the aids by index, from 0 to kMatchAidCount - 1, and casts each index to MatchAid.
    // This relies on the enum's values running from 0 without gaps and on the count matching them:
    // an aid numbered at or above the count would get no row.
    for (size_t i = 0; i < kMatchAidCount; ++i) {
        const auto aid = static_cast<MatchAid>(i);
        // The name is made a std::string before it is joined to the prefix, and the same index
        // supplies both the name and the hook, so the two cannot drift apart.
        points.push_back({"MatchHooks.Aid." + std::string(MatchAidName(aid)), Set(match.Aid(aid))});
    }
    return points;
}
