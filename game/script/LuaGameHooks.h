#pragma once
// The parts of the game above the scripts that the script entry points of LuaTools call: the player
// state store, the match controller and the watch-an-ad window. Each part
// installs its hooks when it is set up; an entry point whose hooks are missing logs that and does
// nothing at all, and one whose stage is refused gives back the energy it spent.
// SingletonBaseRegistry::ResetAll uninstalls every hook (tests start afresh).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the entry points read of a finished stage's result record.
struct LuaGameResult {
    bool Complete = false;
    bool AllCombo = false;  // three-star stages only
};

// A stage started from the scripts: no load callback and no arguments.
struct LuaStageRequest {
    int stageType = 0;  // a StageType number
    int stageID = 0;
    std::function<void(const LuaGameResult&)> onResult;
    int reporterType = 0;
    std::string nodeID;
};

struct LuaPlayerStoreHooks {
    std::function<void(int)> AddPhy;  // adds through the bridge, saves and raises PO_AddPhy
    std::function<int()> NormalStageProgress;
    std::function<bool(int stageID)> GetNormalStarStageIsAllcombo;
    std::function<void(int stageID)> SetNormalStarStageAllCombo;
    std::function<void(const std::string&)> SetBOSSIcon;
    std::function<void(const std::string&)> SetBOSSCue;
    std::function<void(int)> SetAIStageUID;
    // Seconds until the next energy point is regenerated (the scripts' GetNextPhyTime text).
    std::function<int64_t()> SecondsToNextPhy;

    bool ForStageStart() const { return AddPhy && NormalStageProgress; }
    bool ForStageResult() const {
        return NormalStageProgress && GetNormalStarStageIsAllcombo && SetNormalStarStageAllCombo;
    }
    bool ForAIStage() const { return SetBOSSIcon && SetBOSSCue && SetAIStageUID; }
};

class LuaGameHooks {
  public:
    static void SetPlayerStore(LuaPlayerStoreHooks hooks);
    static const LuaPlayerStoreHooks& PlayerStore();

    // GameCtl::StartGame: whether the stage started (a stage that cannot be built is refused at once).
    using StartGameHook = std::function<bool(LuaStageRequest request)>;
    static void SetStartGame(StartGameHook hook);
    static const StartGameHook& StartGame();

    // AdsAddRewardWindow::Open through the window manager, with an AdsRewardType number.
    using AdsRewardWindowHook = std::function<void(int adsRewardType)>;
    static void SetAdsRewardWindow(AdsRewardWindowHook hook);
    static const AdsRewardWindowHook& AdsRewardWindow();
};
