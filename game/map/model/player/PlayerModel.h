#pragma once
// The player's level, experience and title. Thresholds come from "Json/Map/PlayerInfo" (one row per
// level, "exp" needed to leave it), titles from "Json/Map/PlayerTitle"; the state is "PlayerData.json".
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

struct PlayerPO {
    int64_t curExp = 0;
    int curLevel = 1;
    int curTitleIndex = 0;
    // The last experience grant of a report (PlayerModel::OweExp) this state holds.
    int grantedExpId = 0;

    ENGINE_JSON_RECORD(PlayerPO, curExp, curLevel, curTitleIndex, grantedExpId)
};

struct PlayerVO {
    PlayerPO po;
    std::vector<int64_t> arrExp;  // entry i - 1: the threshold of level i
    std::vector<std::string> arrTitles;
};

class IPlayerListener {
  public:
    virtual ~IPlayerListener() = default;
    virtual void UpdateLevel(int level) = 0;
    virtual void UpdateTitle(const std::string& title) = 0;
    virtual void UpdateExp(int64_t exp) = 0;
};

class PlayerModel {
  public:
    using Callback = std::function<void(bool)>;

    PlayerModel();

    // Reads both tables and the saved state; a first run starts at level 1, title 0, experience 0.
    void InitEntity();

    int64_t Exp() const { return _entity.po.curExp; }
    int Level() const { return _entity.po.curLevel; }
    // "" when the title table has no row for the held title.
    std::string Title() const;
    // The threshold of the current level; 0 when the level table has no row for it.
    int64_t MaxExp() const;
    const PlayerVO& Entity() const { return _entity; }

    // Adds experience and levels up while the threshold is reached; isLevelup hears once whether the
    // level rose, isTitleUp once per level gained whether the title rose. Saves; false when the save
    // failed.
    bool AddExp(int64_t exp, const Callback& isLevelup = {}, const Callback& isTitleUp = {});
    // One level up (nothing at the maximum level, logged); true when the level rose.
    bool Levelup(const Callback& isTitleup = {});
    // The next title while one is left (the title index stays below the number of titles - 2);
    // saves in either case. True when the title rose.
    bool Titleup();
    bool Save() const;

    // Experience a report grants with its other rewards, which the preferences hold: OweExp records it
    // there under a new grant number (inside the report's batch of saves, so it is saved with them),
    // SettleOwedExp adds what is owed to this state once. The saved state names the last grant it
    // holds, so a grant is neither lost nor added twice, also after a kill between the two writes
    // (InitEntity settles at the next start).
    static constexpr std::string_view OwedExpIdKey = "OwedExp.Id";
    static constexpr std::string_view OwedExpKey = "OwedExp.Amount";
    void OweExp(int64_t exp) const;
    void SettleOwedExp(const Callback& isLevelup = {}, const Callback& isTitleUp = {});

    void AddListner(IPlayerListener* listener);
    void RemoveListener(IPlayerListener* listener);

    // The levels at which the title rises.
    static constexpr int arrLevelTitle[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 17, 18, 19, 20};

  private:
    PlayerVO _entity;
    std::vector<IPlayerListener*> _listeners;
};
