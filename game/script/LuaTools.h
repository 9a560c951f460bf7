#pragma once
// The one script environment of the run and the bridge to the script functions the game calls.
//
// The first Instance() creates the environment, exports the game's types, registers the resource
// module loader and runs the script "main". Every bridge operation calls the script global of its
// name through a cached callable: looked up on first use, kept once found (a missing one is looked
// up again next time). A missing function makes an operation without result do nothing, one with a
// text result give nullopt, and one with an integer result throw InvalidOperationError. Errors of
// the scripts themselves reach the caller as engine::LuaError. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonBase.h"
#include "engine/script/LuaState.h"
#include "script/LuaGameHooks.h"
#include "script/TreasureChestMode.h"

// An integer bridge operation whose script function is missing: there is no value to return.
class InvalidOperationError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class LuaTools : public SingletonBase<LuaTools> {
  public:
    using GetGoldBridage = std::function<int()>;
    using AddGoldBridage = std::function<void(double)>;
    using GetDiamondBridage = std::function<int()>;
    using AddDiamondBridage = std::function<void(double)>;
    using GetPowerBridage = std::function<int()>;
    using AddPowerBridage = std::function<void(double)>;
    using AddItemToBagBridage = std::function<void(int, double)>;
    using GetItemNumFromBagBridage = std::function<int(int)>;
    using GetHappyValueBridage = std::function<int()>;
    using AddCueByCueIDBridage = std::function<void(int)>;
    using GetAllCueFragmentIDsBridage = std::function<std::optional<std::vector<std::string>>()>;
    using GetNowCueBridage = std::function<int()>;
    using SetEquipCueBridage = std::function<void(int)>;
    using AddChallengeTicketBridage = std::function<void(double)>;
    using GetChallengeTicketNumBridage = std::function<int()>;
    using AddChallengeTicketNumBridage = std::function<void(int)>;
    using GetCurrentPhyBridage = std::function<std::optional<std::string>()>;
    using GetNextPhyTimeBridage = std::function<std::optional<std::string>()>;
    using GetWatchADSNumBridage = std::function<int()>;
    using WatchADSBridage = std::function<int()>;
    using SurplusAdsNumBridage = std::function<int()>;
    using AddSurplusAdsNumBridage = std::function<int(int)>;
    using ShowBagsWindowBridage = std::function<void()>;
    using ShowStageHideBridage = std::function<void()>;
    using ShowMainPanelBridage = std::function<void()>;
    using HideMainPanelBridage = std::function<void()>;
    using ShowChallenegPanelBridage = std::function<void()>;
    using ShowStagePanelBridage = std::function<void()>;
    using ShowPointAndDiamondPanelBridage = std::function<void()>;
    using HidePointAndDiamondPanelBridage = std::function<void()>;
    using ShowManagementSceneBridage = std::function<void()>;
    using ShowMainSceneBridage = std::function<void()>;
    using LowestCostItemCostBridage = std::function<int()>;
    using UnlockSceneBridage = std::function<void(std::string)>;
    using OpenBuildPanelBridage = std::function<void()>;
    using CloseBuildPanelBridage = std::function<void()>;
    using BuildItemBridage = std::function<void(std::string)>;
    using SelectSlotBridage = std::function<void(int, int)>;
    using BuildItemByIndexBridage = std::function<void(int, int)>;
    using ShowMallBuildWindowBridage = std::function<void()>;
    using HideMallBuildWindowBridage = std::function<void()>;
    using UnlockBeautyBtnBridage = std::function<void()>;
    using UnlockTaskBtnBridage = std::function<void()>;
    using UnlockBagBtnBridage = std::function<void()>;
    using UnlockChestBtnBridage = std::function<void()>;
    using UnlockMeetingBtnBridage = std::function<void()>;
    using CheckFinishedBridage = std::function<void(std::string)>;
    using AddTreasureChestBridage = std::function<void(int, int)>;
    using FinishTreasureChestCDBridage = std::function<void(int)>;
    using OpenTreasureChestBridage = std::function<void(int)>;
    using OpenTreasureChestPanelBridage = std::function<void()>;
    using CloseTreasureChestPanelBridage = std::function<void()>;
    using GetRewardImmediatelyBridage = std::function<void(int)>;

    // The script names of every bridged function (GetNowCue included), checked after "main" runs.
    static const std::vector<std::string_view>& BridgedFunctionNames();

    // Stage types and watch-an-ad reward kinds the entry points pass on.
    static constexpr int StageTypeAI = 70;
    static constexpr int StageTypeNormalThreeStar = 80;
    static constexpr int AdsRewardPhy = 2;
    static constexpr int AdsRewardChallengeTicket = 7;

    LuaTools() = default;
    LuaTools(const LuaTools&) = delete;
    LuaTools& operator=(const LuaTools&) = delete;

    // ---- the environment ----
    void Init() override;
    // Runs require(fileName): a module runs once, so running "main" again does nothing.
    void DoLuaFile(const std::string& fileName);
    // Runs lua as the chunk "chunk".
    void DoString(const std::string& lua);
    // The global table (nil once disposed).
    engine::LuaRef Global() const;
    void Tick();
    // Closes the environment for the rest of the run.
    void Dispose();
    // The module loader: the text resource "Lua/" + name + ".lua" (a dotted name is one resource
    // name); nullopt when there is none. A name with "/", "\" or ".." is refused with an error.
    static std::optional<std::string> CustomResourceLuaLoader(const std::string& name);

    // ---- the bridge ----
    double GetGold();
    void AddGold(double num);
    double GetDiamond();
    void AddDiamond(double num);
    int GetPhy();
    void AddPhy(double num);
    void AddBagItem(int ItemID, int64_t num);
    int GetItemNumFromBag(int itemID);
    int GetHappyValue();
    void AddCueByCueID(int cueID);
    std::optional<std::vector<std::string>> GetAllCueFragmentIDs();
    int GetNowCue();
    void SetEquipCue(int cueID);
    void AddChallengeTicket(double num);
    int GetChallengeTicketNum();
    void AddChallengeTicketNum(int num);
    std::optional<std::string> GetCurrentPhy();
    std::optional<std::string> GetNextPhyTime();
    int GetWatchADSNum();
    void WatchADS();
    int GetSurplusAdsNum();
    void AddSurplusAdsNum(int num);
    void ShowBagsWindow();
    void ShowStageHide();
    void ShowMainPanel();
    void HideMainPanel();
    void ShowChallenegPanel();
    void ShowStagePanel();
    void ShowPointAndDiamondPanel();
    void HidePointAndDiamondPanel();
    void ShowManagementScene();
    void ShowMainScene();
    int LowestCostItemCost();
    void UnlockScene(const std::string& sceneID);
    void OpenBuildPanel();
    void CloseBuildPanel();
    void BuildItem(const std::string& itemID);
    void SelectSlot(int sceneIndex, int itemIndex);
    void BuildItemByIndex(int sceneIndex, int itemIndex);
    void ShowMallBuildWindow();
    void HideMallBuildWindow();
    void UnlockBeautyBtn();
    void UnlockTaskBtn();
    void UnlockBagBtn();
    void UnlockChestBtn();
    void UnlockMeetingBtn();
    void CheckCustomerFinished(const std::string& customerName);
    void AddTreasureChest(TreasureChestMode mode, int count);
    void FinishTreasureChestCD(TreasureChestMode mode);
    void OpenTreasureChest(TreasureChestMode mode);
    void OpenTreasureChestPanel();
    void CloseTreasureChestPanel();
    void GetRewardImmediately(TreasureChestMode mode);

    void UnlockBilliardParlour();
    void BuildBilliardTable();

    // ---- entry points for the scripts ----
    void OnStageStart();
    void OnResult(const LuaGameResult& o);
    void StartAIGame();
    void OnAIResult(const LuaGameResult& o);
    void ShowAddPhyByAds();
    void ShowAddChallengeTicketByAds();

    // Looks a script global up as a callable into cache when the cache is empty; false when the
    // environment is gone or the global is not a function. LuaMgr and the build window use it too.
    template <typename Sig>
    bool Bind(std::function<Sig>& cache, const char* name) const {
        if (!luaEnv || !luaEnv->IsOpen()) return false;
        if (!cache) cache = luaEnv->GetFunction<Sig>(name);
        return static_cast<bool>(cache);
    }

  private:
    GetGoldBridage getGoldBridage;
    AddGoldBridage addGoldBridage;
    GetDiamondBridage getDiamondBridage;
    AddDiamondBridage addDiamondBridage;
    GetPowerBridage getPowerBridage;
    AddPowerBridage addPowerBridage;
    AddItemToBagBridage addItemToBagBridage;
    GetItemNumFromBagBridage getItemNumFromBagBridage;
    AddCueByCueIDBridage addCueByCueIDBridage;
    ShowBagsWindowBridage showBagsWindowBridage;
    GetHappyValueBridage getHappyValueBridage;
    GetAllCueFragmentIDsBridage getAllCueFragmentIDsBridage;
    // The last GetNowCue bound, and the identities of the script function it calls and of its state.
    GetNowCueBridage getNowCueBridage;
    const void* nowCueFunction = nullptr;
    const void* nowCueLife = nullptr;
    AddChallengeTicketBridage addChallengeTicketBridage;
    ShowStageHideBridage showStageHideBridage;
    ShowMainPanelBridage showMainPanelBridage;
    HideMainPanelBridage hideMainPanelBridage;
    ShowChallenegPanelBridage showChallenegPanelBridage;
    ShowStagePanelBridage showStagePanelBridage;
    ShowPointAndDiamondPanelBridage showPointAndDiamondPanelBridage;
    HidePointAndDiamondPanelBridage hidePointAndDiamondPanelBridage;
    SetEquipCueBridage setEquipCueBridage;

  public:
    // The scripts may read and replace these eight; a callable stored here is used without a lookup.
    GetWatchADSNumBridage getWatchADSNumBridage;
    WatchADSBridage watchADSBridage;
    SurplusAdsNumBridage surplusAdsNumBridage;
    AddSurplusAdsNumBridage addSurplusAdsNumBridage;
    GetNextPhyTimeBridage getNextPhyTimeBridage;
    GetCurrentPhyBridage getCurrentPhyBridage;
    GetChallengeTicketNumBridage getChallengeTicketNumBridage;
    AddChallengeTicketNumBridage addChallengeTicketNumBridage;

    // Whether the scripts' management scene is the one shown (the scripts read and write it).
    bool isManagementScene = false;

  private:
    ShowManagementSceneBridage showManagementSceneBridage;
    ShowMainSceneBridage showMainSceneBridage;
    LowestCostItemCostBridage lowestCostItemCostBridage;
    UnlockSceneBridage unlockSceneBridage;
    OpenBuildPanelBridage openBuildPanelBridage;
    CloseBuildPanelBridage closeBuildPanelBridage;
    BuildItemBridage buildItemBridage;
    SelectSlotBridage selectSlotBridage;
    BuildItemByIndexBridage buildItemByIndexBridage;
    ShowMallBuildWindowBridage showMallBuildWindowBridage;
    HideMallBuildWindowBridage hideMallBuildWindowBridage;
    UnlockBeautyBtnBridage unlockBeautyBtnBridage;
    UnlockTaskBtnBridage unlockTaskBtnBridage;
    UnlockBagBtnBridage unlockBagBtnBridage;
    UnlockChestBtnBridage unlockChestBtnBridage;
    UnlockMeetingBtnBridage unlockMeetingBtnBridage;
    CheckFinishedBridage checkFinishedBridage;

  public:
    // The script environment; null before Init and after Dispose.
    std::shared_ptr<engine::LuaState> luaEnv;

  private:
    AddTreasureChestBridage addTreasureChestBridage;
    FinishTreasureChestCDBridage finishTreasureChestCDBridage;
    OpenTreasureChestBridage openTreasureChestBridage;
    OpenTreasureChestPanelBridage openTreasureChestPanelBridage;
    CloseTreasureChestPanelBridage closeTreasureChestPanelBridage;
    GetRewardImmediatelyBridage getRewardImmediatelyBridage;

    // A disposed environment, kept until the end of the run: a script may dispose it from inside a
    // call that is still running.
    std::shared_ptr<engine::LuaState> disposedEnv;

    // Calls a function without result, or nothing when it is missing.
    template <typename Sig, typename... A>
    void CallVoid(std::function<Sig>& cache, const char* name, A&&... args) {
        if (Bind(cache, name)) cache(std::forward<A>(args)...);
    }
    // The integer result; throws InvalidOperationError when the function is missing.
    template <typename Sig, typename... A>
    int CallInt(std::function<Sig>& cache, const char* name, A&&... args) {
        if (!Bind(cache, name)) ThrowMissing(name);
        return cache(std::forward<A>(args)...);
    }
    [[noreturn]] static void ThrowMissing(const char* name);
    void CheckBridgedFunctions() const;
};
