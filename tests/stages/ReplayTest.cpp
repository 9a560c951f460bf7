// The replay player over the real match: a stage won with scripted shots, exported by its report and
// played back, shot by shot, from the recorded layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonSerialize.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UIObject.h"
#include "hud/config/VideoData.h"
#include "hud/report/ReportWindow.h"
#include "stages/replay/VideoCtl.h"
#include "support/LogCapture.h"
#include "support/ScriptedMatch.h"
#include "support/ScriptedShots.h"
#include "ui/UIMgr.h"

namespace {

// Plays recorded shots back through the real match and checks that they look and end as recorded.
// Recordings come either from a stage won with scripted shots and exported by its report, or from
// layouts built by hand. A test panel supplies the selected recording and the controls that
// playback animates, and the player drives the shared game object, whose events mark each strike
// and each end of a shot. Playback has to be closed to clear the table and return the game to its
// idle state.
constexpr int kStage = 9001;

// A panel with every part playback animates.
class TestPanel : public VideoPreviewPanel {
  public:
    // The recording is held by value, so a test can edit it in place and later check that playback
    // left it unchanged.
    VideoData video;
    bool selected = true;
    const VideoData* SelectedVideoData() const override { return selected ? &video : nullptr; }

    // Builds the controls at distinct positions, so the hand's place tells which one it points at.
    // The two dot frames differ in size, 80 and 300, which lets a test check that one hit point is
    // scaled to each.
    void Build() {
        auto rect = [this](const char* name, engine::Vector2 size, engine::Vector2 at) {
            return engine::ui::RectOf(engine::ui::CreateUIObject(name, transform(), size, at));
        };
        hand = engine::ui::CreateUIObject("Hand", transform(), {60, 60}, {});
        hand->SetActive(false);
        powerSlotBlock = rect("PowerSlotBlock", {40, 40}, {300, -200});
        minRedPointBG = rect("MinRedPointBG", {80, 80}, {-300, -200});
        minRedPoint =
            engine::ui::RectOf(engine::ui::CreateUIObject("MinRedPoint", minRedPointBG.Get(), {10, 10}, {}));
        go_PointFrame = engine::ui::CreateUIObject("PointFrame", transform(), {400, 400}, {});
        go_PointFrame->SetActive(false);
        redPointBG = engine::ui::RectOf(
            engine::ui::CreateUIObject("RedPointBG", go_PointFrame->transform(), {300, 300}, {}));
        redPoint = engine::ui::RectOf(engine::ui::CreateUIObject("RedPoint", redPointBG.Get(), {30, 30}, {}));
        auto* slider = engine::ui::CreateUIObject("Slider", transform(), {400, 40}, {0, -300})
                           ->AddComponent<engine::ui::Slider>();
        slider->SetMaxValue(100);
        slider_powerSlot = slider;
        text_powerValue = engine::ui::CreateUIObject("PowerValue", transform(), {200, 60}, {0, -360})
                              ->AddComponent<engine::ui::Text>();
    }
};

struct Placed {
    int number;
    float x;
    float z;
    bool potted = false;
};

// One shot of a fixture replay: its inputs and its layout, ids in list order.
BoutOperate Shot(int power, engine::Vector3 aim, engine::Vector2 point, const std::vector<Placed>& balls) {
    // Builds a shot without running a match. Heights are 0, and rotations stay at their defaults.
    BoutOperate shot;
    shot.PowValue = power;
    shot.PowDire = WholeDefine::Point3(aim);
    shot.Point = WholeDefine::Point2(point);
    for (const Placed& fixture : balls) {
        auto ball = std::make_shared<Ball>();
        // The ID is the list size before the ball is added, so the balls get 0, 1, 2 in order,
        // whatever their numbers are.
        ball->ID = static_cast<int>(shot.BallList.size());
        ball->Number = fixture.number;
        ball->Point = {fixture.x, 0, fixture.z};
        ball->IntoBag = fixture.potted;
        shot.BallList.push_back(ball);
    }
    return shot;
}

// What the hand did: shown or hidden, and where (the small dot, the slider, elsewhere).
struct HandStep {
    double time;
    bool shown;
    char where;
};

// The table at the end of a shot: where the balls in play stand, and which have been potted (those
// roll on in the collector below the table, which is no part of the game).
struct Layout {
    std::map<int, engine::Vector3> onTable;
    std::set<int> potted;
};

class ReplayTest : public test::ScriptedMatch {
  protected:
    // Sorts the live balls by ID into potted and on the table. Positions are kept for those on the
    // table, so the resting place of a potted ball cannot make two layouts differ.
    static Layout Balls(const GameCtl& game) {
        Layout layout;
        for (const auto& ball : game.AllBallCtlList) {
            // Skips empty entries and controllers that have no ball record yet.
            if (!ball || !ball->Ball()) continue;
            if (ball->Ball()->IntoBag)
                layout.potted.insert(ball->Ball()->ID);
            else
                layout.onTable[ball->Ball()->ID] = ball->transform()->position();
        }
        return layout;
    }

    // Creates the panel on first use and hands out the same one afterwards, so a test can set its
    // recording before starting the player.
    TestPanel& Panel() {
        if (!panel) {
            engine::GameObject* go = engine::ui::CreateUIObject("TestPanel", UIMgr::Instance()->transform());
            panel = go->AddComponent<TestPanel>();
            panel->Build();
        }
        return *panel;
    }

    // Activates the player's object before use.
    VideoCtl& Player() {
        VideoCtl* player = VideoCtl::Instance();
        EXPECT_NE(player, nullptr);
        player->gameObject()->SetActive(true);
        return *player;
    }

    // Wins the stage with scripted pots, noting the table at the end of every shot, and exports it.
    std::vector<Layout> WinAndExport() {
        // Holds one layout per shot, taken at PowerEnd, which is the same moment the replay is
        // compared at.
        std::vector<Layout> ends;
        EXPECT_TRUE(StartStage(StageType::Normal, kStage));
        auto won = [this] { return Game().GameResult && Game().GameResult->Complete; };
        // Stops at the win, when no shot can be found, or after ten shots, so a stage that cannot
        // be won fails the check below and does not loop forever.
        for (int shot = 0; shot < 10 && !won(); ++shot) {
            auto aim = test::BestShot(Game());
            if (!aim) break;
            Shoot(*aim, test::kPotPower, test::kPotDraw);
            EXPECT_TRUE(WaitFor(GameEvent::PowerEnd));
            ends.push_back(Balls(Game()));

            // The win may come some frames after PowerEnd, so the loop waits for it, up to a
            // limit, before choosing another shot.
            for (int frame = 0; frame < kSettleFrames && !won(); ++frame)
                Frame();
        }
        EXPECT_TRUE(won());
        auto* report = dynamic_cast<ReportWindow*>(UIMgr::Instance()->ReportWindow.Get());
        // The export button belongs to the report, so the report must be active before it is
        // pressed. The export then gets 1.5 seconds before the confirm.
        EXPECT_TRUE(RunUntil([report] { return report->gameObject()->activeSelf(); }, 3));
        report->OnBtn_ExportVideo();
        RunSeconds(1.5);
        report->OnBtn_Confirm();
        Frames(2);
        return ends;
    }

    // Reads the recordings stored under the stage's key and takes the last one. If none can be
    // read, it returns an empty recording, and the caller's shot count check fails.
    static VideoData Exported() {
        auto stored = engine::TryFromJson<std::vector<VideoData>>(
            engine::PlayerPrefs::GetString("Stage_" + std::to_string(kStage)));
        EXPECT_TRUE(stored.value);
        return stored.value && !stored.value->empty() ? stored.value->back() : VideoData{};
    }

    // Frames until the next Power, noting every change of the hand; the layout at the strike.
    std::vector<HandStep> PlayToStrike(Layout* atStrike = nullptr) {
        std::vector<HandStep> steps;
        // The count is taken first, so the loop ends at the next strike however many came before.
        const int powers = Count(GameEvent::Power);
        bool shown = Panel().hand->activeSelf();
        // The limit of 600 frames exceeds the longest lead-in, about 6.2 seconds, so a replay that
        // stalls ends the loop.
        for (int frame = 0; frame < 60 * 10 && Count(GameEvent::Power) == powers; ++frame) {
            // The frame runs before the hand is read, so a change in the very frame of the strike
            // is still noted.
            Frame();
            const bool now = Panel().hand->activeSelf();
            if (now == shown) continue;
            shown = now;
            const engine::Vector3 at = Panel().hand->transform()->position();
            char where = '-';
            // A hand within 0.001 of the small dot gives 'd', near the slider block 's', and
            // elsewhere '-'.
            if (engine::Vector3::Distance(at, Panel().minRedPoint->position()) < 1e-3f) where = 'd';
            if (engine::Vector3::Distance(at, Panel().powerSlotBlock->position()) < 1e-3f) where = 's';
            steps.push_back({Now(), now, where});
        }
        if (atStrike) *atStrike = Balls(Game());
        return steps;
    }

    engine::Ref<TestPanel> panel;
};

// Compares a whole match with its replay shot by shot. At least two shots are required, so that
// the replay also has to lay out a later shot from its record.
TEST_F(ReplayTest, AReplayEndsEveryShotWhereTheMatchEndedIt) {
    PutStages(StageType::Normal,
              {MakeStage(kStage, StageType::Normal, {{0, -8, 0}, {1, 4, 2}, {2, 6, -3}, {3, -2, 4}})});
    const std::vector<Layout> original = WinAndExport();
    ASSERT_GE(original.size(), 2u);
    const VideoData video = Exported();
    ASSERT_EQ(video.BoutOperateList.size(), original.size());

    Panel().video = video;
    ASSERT_TRUE(Player().Play(&Panel(), VideoPlayMode::StagePanel));
    // These two gather the largest distance and whether the bits agree, for the printed line. The
    // test itself fails on a distance of 0.0001 or more.
    float worst = 0;
    bool identical = true;
    for (size_t shot = 0; shot < original.size(); ++shot) {
        ASSERT_TRUE(WaitFor(GameEvent::PowerEnd)) << "shot " << shot;
        const Layout replayed = Balls(Game());
        // The sets of potted balls must match, and the table sizes are asserted before the
        // positions, so that the lookup by ID below does not meet a missing ball.
        EXPECT_EQ(replayed.potted, original[shot].potted) << "shot " << shot;
        ASSERT_EQ(replayed.onTable.size(), original[shot].onTable.size()) << "shot " << shot;
        for (const auto& [id, at] : original[shot].onTable) {
            const engine::Vector3 now = replayed.onTable.at(id);
            worst = std::max(worst, engine::Vector3::Distance(now, at));
            identical = identical && std::memcmp(&now, &at, sizeof now) == 0;
            EXPECT_LT(engine::Vector3::Distance(now, at), 1e-4f) << "shot " << shot << " ball " << id;
        }
    }
    std::printf("replay: largest distance %g, bit-identical %d\n", worst, identical ? 1 : 0);
    // Ends the loop, which would otherwise begin again with the first shot.
    Player().Close();
}

TEST_F(ReplayTest, APreviewLaysOutEveryShotStrikesWithItsInputsAndLoopsWithoutJudging) {
    PutStages(StageType::Normal, {MakeStage(kStage, StageType::Normal, {{0, -8, 0}, {1, 4, 2}, {2, 6, -3}})});
    VideoData& video = Panel().video;
    video.StageID = kStage;
    video.BoutOperateList = {
        Shot(60, engine::Vector3(1, 0, 0.2f).normalized(), {0.3f, -0.2f},
             {{0, -8, 0}, {1, 4, 2}, {2, 6, -3}}),
        // Laid out from its own record, not from where the first shot left the balls.
        Shot(45, {0, 0, 1}, {0, 0}, {{0, 1, -5}, {1, 0, 0, true}, {2, 1, 2}}),
    };
    // Noted before playback, to show later that the previewed shots cost no lives.
    const int hp = PlayerHP();
    const float frame = 1.0f / 60;
    // Turns a recorded shot into the form that Balls returns, so the recording and the live table
    // can be compared directly.
    auto layoutOf = [](const BoutOperate& shot) {
        Layout layout;
        for (const auto& ball : shot.BallList)
            if (ball->IntoBag)
                layout.potted.insert(ball->ID);
            else
                layout.onTable[ball->ID] = ball->Point.ToVector();
        return layout;
    };

    const double start = Now();
    ASSERT_TRUE(Player().Play(&Panel(), VideoPlayMode::StagePanel));
    EXPECT_TRUE(Game().VideoPlaying);
    EXPECT_EQ(Count(GameEvent::PlayVideo), 1);
    ASSERT_TRUE(Game().TableCtl);

    // The first shot has a hit point: the cue turns (1.2 s), the hand leaves (0.5 s), waits (0.5 s),
    // rests on the small dot (0.8 s), follows the dots for a second, leaves (0.5 s), then the slider
    // (0.5 s) and the power rising (1.2 s) to the strike.
    Layout atStrike;
    std::vector<HandStep> steps = PlayToStrike(&atStrike);
    // The hand appears on the small dot, hides there, appears on the slider and hides there.
    const std::vector<std::pair<bool, char>> pattern = {{true, 'd'}, {false, 'd'}, {true, 's'}, {false, 's'}};
    ASSERT_EQ(steps.size(), pattern.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(std::pair(steps[i].shown, steps[i].where), pattern[i]) << i;
    const double strike = Now();
    const std::vector<double> gaps = {steps[0].time - start, steps[1].time - steps[0].time,
                                      steps[2].time - steps[1].time, strike - steps[2].time};
    // The waits add up to about 2.22, 1.8, 0.5 and 1.7 seconds. The extra frame at the start is
    // the one in which playback begins, and three frames of slack, 0.05 seconds, absorb rounding
    // to whole frames.
    const std::vector<double> expected = {frame + 1.2 + 0.5 + 0.5, 0.8 + 1.0, 0.5, 0.5 + 1.2};
    for (size_t i = 0; i < gaps.size(); ++i)
        EXPECT_NEAR(gaps[i], expected[i], 3 * frame) << i;
    // Compared exactly, since the balls are placed from the record and have not yet been moved at
    // the strike.
    EXPECT_EQ(atStrike.onTable, layoutOf(video.BoutOperateList[0]).onTable);
    const CueCtl& cue = *Game().cueCtl;
    EXPECT_EQ(cue.PowDire, video.BoutOperateList[0].PowDire.ToVector());
    EXPECT_EQ(cue.HitPoint, engine::Vector2(0.3f, -0.2f));
    EXPECT_FLOAT_EQ(Panel().slider_powerSlot->value(), 60);
    EXPECT_EQ(Panel().text_powerValue->text(), "60<size=30>%</size>");
    // The dots stand at the hit point within their frames; the hand left on the small one.
    EXPECT_EQ(Panel().redPoint->anchoredPosition(), engine::Vector2(0.3f * 300, -0.2f * 300));
    EXPECT_EQ(Panel().minRedPoint->anchoredPosition(), engine::Vector2(0.3f * 80, -0.2f * 80));

    // The second shot has none: from the cue turn and 0.5 s straight to the slider.
    ASSERT_TRUE(WaitFor(GameEvent::PowerEnd));
    // The power display is back at 0 once the shot has ended, ready to rise for the next one.
    EXPECT_EQ(Panel().text_powerValue->text(), "0<size=30>%</size>");
    const double end = Now();
    steps = PlayToStrike(&atStrike);
    // Without a hit point the steps on the dot fall away, leaving the hand shown and hidden at the
    // slider.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(std::pair(steps[0].shown, steps[0].where), std::pair(true, 's'));
    // The first step comes about 1.72 seconds after the previous shot ends, and the strike follows
    // 1.7 seconds after it.
    EXPECT_NEAR(steps[0].time - end, frame + 1.2 + 0.5, 3 * frame);
    EXPECT_NEAR(Now() - steps[0].time, 0.5 + 1.2, 3 * frame);
    EXPECT_EQ(atStrike.onTable, layoutOf(video.BoutOperateList[1]).onTable);
    // Ball 1 is recorded as potted, so it stays off the table although the first shot had it in
    // play.
    EXPECT_EQ(atStrike.potted, (std::set<int>{1}));
    EXPECT_EQ(Game().BoutList.size(), 2u);

    // After the last shot the first again, the turn records cleared.
    ASSERT_TRUE(WaitFor(GameEvent::PowerEnd));
    PlayToStrike(&atStrike);
    EXPECT_EQ(atStrike.onTable, layoutOf(video.BoutOperateList[0]).onTable);
    // The count was 2 after the second strike. It is 1 here because the loop cleared the records
    // before the first shot was struck again.
    EXPECT_EQ(Game().BoutList.size(), 1u);
    ASSERT_TRUE(WaitFor(GameEvent::PowerEnd));

    // Nothing was judged: no lives lost, no combo, no win, no report.
    EXPECT_EQ(PlayerHP(), hp);
    for (GameEvent judged : {GameEvent::HitBallAnError, GameEvent::Combo, GameEvent::StageWin})
        EXPECT_EQ(Count(judged), 0) << GameEventName(judged);
    EXPECT_FALSE(UIMgr::Instance()->ReportWindow->gameObject()->activeSelf());
    // The second shot's cue ball is still at X 1 after it was played, so moving the balls does not
    // write into the panel's recording.
    EXPECT_EQ(Panel().video.BoutOperateList[1].BallList[0]->Point.X(), 1) << "the panel's record is kept";

    Player().Close();
    EXPECT_EQ(Count(GameEvent::CloseVideo), 1);
    EXPECT_FALSE(Game().VideoPlaying);
    EXPECT_EQ(Player().videoPlayMode, VideoPlayMode::None);
    EXPECT_TRUE(Game().AllBallCtlList.empty());
    EXPECT_FALSE(Game().TableCtl);
    EXPECT_FALSE(Game().Stage);
    EXPECT_TRUE(Game().BoutList.empty());
    EXPECT_EQ(Game().GameState, GameState::NotStarted);
    // Eight seconds is longer than the full lead-in of either shot, so a strike still pending
    // would show up in the count.
    const int powers = Count(GameEvent::Power);
    RunSeconds(8);
    EXPECT_EQ(Count(GameEvent::Power), powers) << "a closed replay strikes no more";
}

// Each broken shot stands second behind a sound one. The refusal therefore shows that the whole
// recording is checked before anything is played.
TEST_F(ReplayTest, ABrokenRecordIsRefusedWithATipAndNeverPlayed) {
    PutStages(StageType::Normal, {MakeStage(kStage, StageType::Normal, {{0, -8, 0}, {1, 4, 2}})});
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        BoutOperate shot;
    };
    // Covers the aim, the hit point and the ball positions. A position that is not a number is
    // refused even for a potted ball, and a potted cue ball counts as missing.
    const std::vector<Case> cases = {
        {"aim not a number", Shot(50, {nan, 0, 1}, {}, {{0, -8, 0}, {1, 4, 2}})},
        {"hit point not a number", Shot(50, {1, 0, 0}, {0, nan}, {{0, -8, 0}, {1, 4, 2}})},
        {"ball not a number", Shot(50, {1, 0, 0}, {}, {{0, -8, 0}, {1, nan, 2}})},
        {"potted ball not a number", Shot(50, {1, 0, 0}, {}, {{0, -8, 0}, {1, nan, 2, true}})},
        {"ball off the table", Shot(50, {1, 0, 0}, {}, {{0, -8, 0}, {1, 4, 9}})},
        {"no cue ball", Shot(50, {1, 0, 0}, {}, {{0, -8, 0, true}, {1, 4, 2}})},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        Panel().video.StageID = kStage;
        Panel().video.BoutOperateList = {Shot(50, {1, 0, 0}, {}, {{0, -8, 0}, {1, 4, 2}}), c.shot};
        EXPECT_FALSE(Player().Play(&Panel(), VideoPlayMode::StagePanel)) << c.name;
        // The log counts shots from 1, so the broken entry at index 1 is named as shot 2.
        EXPECT_TRUE(log.Contains("shot 2")) << c.name;
        ASSERT_FALSE(Tips().empty());
        EXPECT_EQ(Tips().back(), LocalText("Replay damaged")) << c.name;
        EXPECT_EQ(Player().videoPlayMode, VideoPlayMode::None) << c.name;
    }
    // A recording without shots is refused as well, and so is a panel with nothing selected, which
    // shows its own tip.
    Panel().video.BoutOperateList.clear();
    EXPECT_FALSE(Player().Play(&Panel(), VideoPlayMode::StagePanel));
    Panel().selected = false;
    EXPECT_FALSE(Player().Play(&Panel(), VideoPlayMode::StagePanel));
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), LocalText("No video data"));
    // The second of running time would reveal a refused replay that starts late. No PlayVideo
    // event, table or balls may appear.
    RunSeconds(1);
    EXPECT_EQ(Count(GameEvent::PlayVideo), 0);
    EXPECT_FALSE(Game().TableCtl);
    EXPECT_TRUE(Game().AllBallCtlList.empty());
}

}  // namespace
