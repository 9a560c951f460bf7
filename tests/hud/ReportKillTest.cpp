// The game killed at any file write around a won stage's report (the first, all-combo clear of level 7:
// pass and all-combo gold, diamonds, experience, pass flag, cup and golden-cup count): after the restart the
// reward is there whole or not at all, and winning again leaves exactly one reward, never none and never two.
// A kill is the rename hook of AtomicFile stopping that write and every later one, as a kill leaves
// the disk; the restart reads only what reached it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <ostream>

#include "data/UserDataMgr.h"
#include "engine/storage/AtomicFile.h"
#include "hud/report/ReportWindow.h"
#include "map/model/GameDataModel.h"
#include "map/model/player/PlayerModel.h"
#include "rewards/model/GoldManDB.h"
#include "script/LuaTools.h"
#include "stages/config/LocalData_Stage.h"
#include "support/ScriptedMatch.h"
#include "ui/UIMgr.h"

namespace {

constexpr int kLevel = 7;
// The writes from the stage's start to the report's end (about five), and one more that kills nothing.
constexpr int kWrites = 6;

struct Holding {
    int gold = 0;
    int diamonds = 0;
    int64_t exp = 0;  // over all levels
    bool passed = false;
    bool cup = false;
    int goldenCups = 0;
    bool operator==(const Holding&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Holding& h) {
    return out << "gold " << h.gold << ", diamonds " << h.diamonds << ", exp " << h.exp << ", passed "
               << h.passed << ", cup " << h.cup << ", golden cups " << h.goldenCups;
}

class ReportKillTest : public test::ScriptedMatch, public testing::WithParamInterface<int> {
  protected:
    ReportKillTest() {
        PutStages(StageType::Normal, {MakeStage(kLevel, StageType::Normal, {{0, -8, 0}, {1, 4, 2}})});
    }
    ~ReportKillTest() override { engine::AtomicFile::SetBeforeRenameHookForTests(nullptr); }

    static Holding Now() {
        Holding h;
        h.gold = Gold();
        h.diamonds = static_cast<int>(LuaTools::Instance().GetDiamond());
        const PlayerModel& player = *GameDataModel::Instance()->_playerModel;
        const auto& levels = player.Entity().arrExp;
        h.exp =
            player.Exp() + std::accumulate(levels.begin(), levels.begin() + (player.Level() - 1), int64_t{0});
        h.passed = UserDataMgr::IsReceiveStagePassReward(StageType::Normal, kLevel);
        const auto& cups = UserDataMgr::PlayerData()->CupSet;
        h.cup = std::find(cups.begin(), cups.end(), kLevel) != cups.end();
        h.goldenCups = GoldManDB().GetGoldManCount();
        return h;
    }
    static Holding Rewarded(Holding h) {
        auto rows = LocalData_Stage::GetNormalStageReward(kLevel);
        auto allCombo = LocalData_Stage::GetNormalStageAllComboReward(kLevel);
        rows.insert(rows.end(), allCombo.begin(), allCombo.end());
        for (const auto& row : rows) {
            if (row.Key == ReportWindowBase::kGoldItem) h.gold += row.Value;
            if (row.Key == ReportWindowBase::kDiamondItem) h.diamonds += row.Value;
            if (row.Key == ReportWindowBase::kExpItem) h.exp += row.Value;
        }
        h.passed = h.cup = true;
        ++h.goldenCups;
        return h;
    }
    // An all-combo clear, the report's routine included; once the stage stands, a kill at write
    // killAt (none when 0), whose count goes to writes.
    void Win(int killAt = 0, int* writes = nullptr) {
        ASSERT_TRUE(StartStage(StageType::Normal, kLevel));
        if (killAt > 0)
            engine::AtomicFile::SetBeforeRenameHookForTests(
                [writes, killAt](const std::filesystem::path&) { return ++*writes < killAt; });
        ASSERT_TRUE(ClearTheTable());
        ASSERT_TRUE(RunUntil([] { return UIMgr::Instance()->ReportWindow->gameObject()->activeSelf(); }, 3));
        RunSeconds(1.5);
    }
};

TEST_P(ReportKillTest, AKilledReportGrantsAllOrNothingAndTheNextWinPaysExactlyOnce) {
    const Holding before = Now();
    const Holding rewarded = Rewarded(before);
    ASSERT_NE(rewarded, before);

    int writes = 0;
    ASSERT_NO_FATAL_FAILURE(Win(GetParam(), &writes));
    RestartAfterKill();
    const Holding afterKill = Now();
    EXPECT_TRUE(afterKill == before || afterKill == rewarded)
        << afterKill << " after a kill at write " << GetParam() << " of " << writes;

    ASSERT_NO_FATAL_FAILURE(Win());
    Restart();
    EXPECT_EQ(Now(), rewarded) << "killed at write " << GetParam() << " of " << writes;
}

INSTANTIATE_TEST_SUITE_P(EachWrite, ReportKillTest, testing::Range(1, kWrites + 1));

}  // namespace
