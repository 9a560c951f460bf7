#include "app/Wiring.h"

#include "core/GlobalTimerCtrl.h"
#include "data/GameProcessService.h"
#include "data/StoreAttribution.h"
#include "data/UserDataMgr.h"
#include "data/config/PlayerGrowthLevels.h"
#include "script/Knapsack.h"
#include "script/LuaExternalExports.h"
#include "script/LuaGameHooks.h"
#include "services/NetWorkHooks.h"
#include "shop/ShopLinks.h"
#include "stages/config/StageInPlay.h"
#include "ui/ShellLinks.h"

namespace {

template <typename F>
bool Set(const F& hook) {
    return static_cast<bool>(hook);
}

}  // namespace

std::vector<WiringPoint> GameWiring() {
    const LuaPlayerStoreHooks& store = LuaGameHooks::PlayerStore();
    const OnlineBonusTickServices& bonus = OnlineBonusTickServices::Current();
    return {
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
        // The shop.
        {"ShopLinks.popupWindowGlobal", Set(ShopLinks::popupWindowGlobal)},
        {"ShopLinks.setMapBird", Set(ShopLinks::setMapBird)},
    };
}
