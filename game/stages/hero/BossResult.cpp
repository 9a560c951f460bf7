/*
 * Prices a boss challenge and settles its outcome in the player's stored data. Price and Charge
 * deal with the gold of a try, while StarsOf reads the stars out of a finished result.
 * UntakenStarRewards and Record then walk the same star levels, from 1 up to those stars, and skip
 * the levels UserDataMgr marks as taken. Record sets those marks, so the untaken rewards have to
 * be listed before it runs.
 */
#include "stages/hero/BossResult.h"

#include <algorithm>
#include <cstdint>

#include "data/UserDataMgr.h"
#include "engine/storage/PlayerPrefs.h"
#include "match/config/GameResult.h"
#include "script/Knapsack.h"
#include "services/windows/AdsWindowTools.h"

namespace BossResult {

namespace {

constexpr int kMaxStars = 3;

}  // namespace

int Price(const BossConfig& boss) {
    return UserDataMgr::GetBossStar(boss.ID) >= kMaxStars ? 0 : boss.ChallengeNeedTicket;
}

bool Charge(const BossConfig& boss, const std::string& tipKey) {
    const int price = Price(boss);
    if (price <= 0) return true;
    // Gold equal to the price is enough: 50 gold pays a price of 50 and leaves 0.
    if (static_cast<int64_t>(UserDataMgr::GetGold()) < static_cast<int64_t>(price)) {
        AdsWindowTools::Tip(tipKey);
        return false;
    }
    UserDataMgr::AddGold(-static_cast<int64_t>(price));
    return true;
}

// A null result, or one of another class than the boss's stage type calls for, fails the cast and
// gives 0.
int StarsOf(const BossConfig& boss, const GameResult* result) {
    if (boss.StageType == StageType::Hero) {
        if (const auto* hero = dynamic_cast<const HeroGameResult*>(result)) return hero->StarCount;
    } else if (boss.StageType == StageType::Ring) {
        if (const auto* ring = dynamic_cast<const RingGameResult*>(result)) return ring->Result;
    }
    return 0;
}

std::vector<WholeDefine::KeyValue> UntakenStarRewards(const BossConfig& boss, int stars) {
    std::vector<WholeDefine::KeyValue> merged;
    for (int level = 1; level <= std::min(stars, kMaxStars); ++level) {
        if (UserDataMgr::BossRewardIsReceive(boss.ID, level)) continue;
        for (const auto& pair :
             boss.GetBossStarReward(level).value_or(std::vector<WholeDefine::KeyValue>{})) {
            // Levels that give (7, 2) and (7, 3) end up as the single pair (7, 5).
            auto same = std::find_if(merged.begin(), merged.end(),
                                     [&](const auto& kv) { return kv.Key == pair.Key; });
            if (same == merged.end())
                merged.push_back(pair);
            else
                same->Value += pair.Value;
        }
    }
    return merged;
}

void Record(const BossConfig& boss, int stars) {
    // Stars, rewards and their taken marks in one write: a kill leaves all of them or none.
    engine::PlayerPrefs::Batch batch;
    UserDataMgr::SetBossStar(boss.ID, stars);
    for (int level = 1; level <= std::min(stars, kMaxStars); ++level) {
        if (UserDataMgr::BossRewardIsReceive(boss.ID, level)) continue;
        if (auto reward = boss.GetBossStarReward(level)) Knapsack::Instance().AddPropsToBag(*reward);
        // The mark is set even when the level has no reward configured, so later runs skip it too.
        UserDataMgr::AddReceiveBossReward(boss.ID, level);
    }
}

}  // namespace BossResult
