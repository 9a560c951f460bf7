// The bus timeline of one won and one lost stage of every stage mode, from the start to two seconds
// after the last shot: the events in their order, with the values their payloads carry where those
// are plain (a flag, a count, a name). A change of any mode's play shows here first.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ai/config/LocalData_AI.h"
#include "ai/player/AIMgr.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "map/popups/MapUIMgr.h"
#include "stages/config/LocalData_Boss.h"
#include "support/HeadlessMatch.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace {

using engine::Vector3;
using test::HeadlessMatch;

// Where the cue ball rests when a scripted shot ends.
enum class Rest { Where, InTheRing, OutsideTheRing };

// A strike whose outcome is given.
struct ScriptedShot {
    // Dropped in this order once the first contact has been raised. An empty list pots nothing,
    // which is how the lost cases with kMiss use up their single try.
    std::vector<int> potted;
    // The ball the cue ball touches first. When unset, Play takes the first entry of potted, so
    // {{1}} both touches and pots ball 1. When potted is empty too, no contact is raised at all.
    std::optional<int> first = std::nullopt;
    // Where leaves the cue ball as it lies. The other two values move it relative to the ring, so
    // a case that uses them has to set ring as well.
    Rest rest = Rest::Where;
};

// A ball of the fixture stage: its number and place on the table.
struct Spot {
    // Number 0 is the cue ball, and PlaceCueBall finds it by that number. A case's stage therefore
    // needs a spot 0 if one of its shots moves the cue ball.
    int number;
    float x;
    float z;
};

// One row of the test table. kCases fills the fields by position, so a field that is added or
// moved here shifts the values in every row that reaches it.
struct TimelineCase {
    // Used as the key into kGolden and as the last part of the test's name, so it has to match a
    // golden entry exactly and be unique among the cases.
    const char* name;
    // Decides more than the rules of play: FixtureStage picks the stage number from it, and the
    // test body picks the configuration and the way the stage is started.
    StageType type;
    std::vector<Spot> balls;
    // When true, FixtureStage gives the stage one ring obstacle.
    bool ring = false;
    // Lives at the first shot (0: as the stage gives).
    int lives = 0;
    // Played one after another, each starting only when the wait for the previous shot's PowerEnd
    // is over.
    std::vector<ScriptedShot> shots;
};

// The cue's guide lines and the touch input refresh with every frame of aiming; they are the
// table's, not the mode's.
bool IsCueChatter(GameEvent event) {
    // Leaving these out keeps the golden lists independent of how many frames a case spends
    // aiming. An event that is not named here goes to the default branch and so appears in the
    // timeline.
    switch (event) {
        case GameEvent::CueHitLineChange:
        case GameEvent::SetPowerDire:
        case GameEvent::CollisionEdgePosition:
        case GameEvent::ShowIntoBagPosition:
        case GameEvent::StartTouch:
        case GameEvent::StopTouch:
            return true;
        default:
            return false;
    }
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TimelineCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so the types can
// be tried in turn. The match is on the exact type: a StageType payload is not taken for an int,
// and a Vector3 such as the one LastBallPower carries falls through to the empty string, which
// leaves the event's name alone on its line.
std::string Plain(const std::any& payload) {
    if (const auto* b = std::any_cast<bool>(&payload)) return *b ? "true" : "false";
    if (const auto* i = std::any_cast<int>(&payload)) return std::to_string(*i);
    if (const auto* s = std::any_cast<std::string>(&payload)) return *s;
    if (const auto* t = std::any_cast<StageType>(&payload)) return StageTypeName(*t);
    return "";
}

// What each case raises and leaves open.
const std::map<std::string, std::vector<std::string>> kGolden = {
    {"NormalWon",
     {
         "PO_SetHP 5",
         "StageLoadComplete 9001",
         "AIStageLoadOK",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 1",
         "HollowBall",
         "AllBallStop",
         "PowerEnd",
         "StageWin true",
         "PO_SetNormalStageProgress 9001",
         "AddCup 9001",
         "open ReportWindow",
     }},
    {"NormalLost",
     {
         "PO_SetHP 5",
         "StageLoadComplete 9001",
         "AIStageLoadOK",
         "PO_SetHP 1",
         "Power",
         "LastBallPower",
         "CreateBout",
         "AllBallStop",
         "PO_AddHP -1",
         "HitBallAnError",
         "PowerEnd",
         "Start false",
         "open PointAndDiamondPanel(Clone)",
         "open HPNotEnoughWindow",
     }},
    {"ThreeStarWon",
     {
         "PO_SetHP 5",
         "StageLoadComplete 9001",
         "AIStageLoadOK",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 1",
         "HollowBall",
         "AllBallStop",
         "PowerEnd",
         "StageWin true",
         "ReportWindowLoadOK",
         "PO_SetNormalStageProgress 31",
         "open PointAndDiamondPanel(Clone)",
         "open normalStarReportWindow",
     }},
    {"ThreeStarLost",
     {
         "PO_SetHP 5",
         "StageLoadComplete 9001",
         "AIStageLoadOK",
         "PO_SetHP 1",
         "Power",
         "LastBallPower",
         "CreateBout",
         "AllBallStop",
         "PO_AddHP -1",
         "HitBallAnError",
         "PowerEnd",
         "Start false",
         "SetCamera2Dor3D false",
         "open PointAndDiamondPanel(Clone)",
         "open HPNotEnoughWindow",
     }},
    {"RewardWon",
     {
         "PO_SetHP 5",
         "StageLoadComplete 9001",
         "AIStageLoadOK",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 1",
         "HollowBall",
         "AllBallStop",
         "PowerEnd",
         "ReportWindowLoadOK",
         "PO_SetNormalStageProgress 31",
         "open PointAndDiamondPanel(Clone)",
         "open normalStarReportWindow",
     }},
    {"RewardMissed",
     {
         "PO_SetHP 5",
         "StageLoadComplete 9001",
         "AIStageLoadOK",
         "PO_SetHP 1",
         "Power",
         "LastBallPower",
         "CreateBout",
         "AllBallStop",
         "HitBallAnError",
         "PowerEnd",
         "Start false",
         "open PointAndDiamondPanel(Clone)",
     }},
    {"HeroWon",
     {
         "PO_SetHP 1",
         "StageLoadComplete 1",
         "AIStageLoadOK",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 1",
         "HollowBall",
         "AllBallStop",
         "PowerEnd",
         "HeroCondComplete",
         "HeroCondComplete",
         "open HeroCondInfoWindow(Clone)",
         "open HeroReportWindow(Clone)",
     }},
    {"HeroLost",
     {
         "PO_SetHP 1",
         "StageLoadComplete 1",
         "AIStageLoadOK",
         "PO_SetHP 1",
         "Power",
         "LastBallPower",
         "CreateBout",
         "AllBallStop",
         "PO_AddHP -1",
         "HitBallAnError",
         "PowerEnd",
         "Start false",
         "open HeroCondInfoWindow(Clone)",
         "open HeroModeFailWindow(Clone)",
         "open PointAndDiamondPanel(Clone)",
     }},
    {"LuckyRingWon",
     {
         "PO_SetHP 1",
         "StageLoadComplete 9001",
         "ChangeLine",
         "ChangeLine",
         "AIStageLoadOK",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 1",
         "HollowBall",
         "AllBallStop",
         "PowerEnd",
         "SpecialStageWin",
         "KnapsackAddItem",
         "ChangeLine",
         "open RewardsWindow(Clone)",
     }},
    {"LuckyRingLost",
     {
         "PO_SetHP 1",
         "StageLoadComplete 9001",
         "ChangeLine",
         "ChangeLine",
         "AIStageLoadOK",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 1",
         "HollowBall",
         "AllBallStop",
         "PowerEnd",
         "SpecialStageFailed",
         "ChangeLine",
         "open RingModeFailedWindow(Clone)",
     }},
    {"KingOfRingWon",
     {
         "PO_SetHP 5",
         "StageLoadComplete 9001",
         "AIStageLoadOK",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 1",
         "HollowBall",
         "AllBallStop",
         "RingsBallIntoBag 0",
         "PowerEnd",
         "Start false",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 2",
         "HollowBall",
         "AllBallStop",
         "RingsBallIntoBag 1",
         "PowerEnd",
         "open RingInfoWindow(Clone)",
         "open PWKoRWin1Windows(Clone)",
     }},
    {"KingOfRingLost",
     {
         "PO_SetHP 5",
         "StageLoadComplete 9001",
         "AIStageLoadOK",
         "PO_SetHP 1",
         "Power",
         "LastBallPower",
         "CreateBout",
         "AllBallStop",
         "PO_AddHP -1",
         "HitBallAnError",
         "PowerEnd",
         "Start false",
         "open RingInfoWindow(Clone)",
         "open PointAndDiamondPanel(Clone)",
         "open PWKoRWin1Windows(Clone)",
     }},
    {"ConstellationWon",
     {
         "PO_SetHP 5",
         "StageLoadComplete 1",
         "ConPowerEnd",
         "AIStageLoadOK",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 1",
         "HollowBall",
         "AllBallStop",
         "PowerEnd",
         "ConstellationWin true",
         "open MainPanel(Clone)",
         "open SpecialStageWin(Clone)",
     }},
    {"ConstellationLost",
     {
         "PO_SetHP 5",
         "StageLoadComplete 1",
         "ConPowerEnd",
         "AIStageLoadOK",
         "PO_SetHP 1",
         "Power",
         "LastBallPower",
         "CreateBout",
         "AllBallStop",
         "PO_AddHP -1",
         "HitBallAnError",
         "PowerEnd",
         "ConstellationFailed",
         "Start false",
         "ConPowerEnd",
         "open MainPanel(Clone)",
         "open SpecialStageFail(Clone)",
         "open PointAndDiamondPanel(Clone)",
     }},
    {"DuelWon",
     {
         "PO_SetHP 1",
         "AIStageLoadOK",
         "StageLoadComplete 1",
         "AIStageLoadOK",
         "Combo 0",
         "AITurnPlayerAimPpplayerOver",
         "AIStageLoadOK",
         "Combo 0",
         "AITurnPlayerAimPpplayerOver",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 1",
         "AllBallStop",
         "AIAimTargetBall",
         "PowerEnd",
         "Start false",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 2",
         "AllBallStop",
         "AIAimTargetBall",
         "PowerEnd",
         "Start false",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 3",
         "AllBallStop",
         "AIAimTargetBall",
         "AIGameOver true",
         "PowerEnd",
         "Start false",
         "open AIReporter(Clone)",
         "open PointAndDiamondPanel(Clone)",
     }},
    {"DuelLost",
     {
         "PO_SetHP 1",
         "AIStageLoadOK",
         "StageLoadComplete 1",
         "AIStageLoadOK",
         "Combo 0",
         "AITurnPlayerAimPpplayerOver",
         "AIStageLoadOK",
         "Combo 0",
         "AITurnPlayerAimPpplayerOver",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "Combo 1",
         "AllBallStop",
         "AIAimTargetBall",
         "PowerEnd",
         "Start false",
         "Power",
         "LastBallPower",
         "CreateBout",
         "MainBallCrashFirstBall",
         "TargetBallIntoBag",
         "QuestUpdate",
         "AllBallStop",
         "AIAimTargetBall",
         "AIGameOver false",
         "PowerEnd",
         "Start false",
         "open AIReporter(Clone)",
         "open PointAndDiamondPanel(Clone)",
     }},
};

// Runs each case as a test of its own. The body builds the stage with FixtureStage, plays the
// scripted shots through Play and turns what the base class logged into text with Recorded. The
// shots are raised as events and direct pots, so the outcome does not hang on aim or on how the
// balls would roll.
class StageModeTimelineTest : public HeadlessMatch, public ::testing::WithParamInterface<TimelineCase> {
  protected:
    // Turns the case's plain spots into fixture balls and adds the ring if the case asks for one.
    // The caller decides how the stage is then started.
    std::shared_ptr<::Stage> FixtureStage(const TimelineCase& c) const {
        std::vector<FixtureBall> balls;
        for (const Spot& spot : c.balls)
            balls.push_back({spot.number, spot.x, spot.z});
        // Hero stage 1 has its shipped condition file and boss, duel 1 its AI row, constellation 1 its
        // table row.
        const bool shippedId =
            c.type == StageType::Hero || c.type == StageType::AI || c.type == StageType::Constellation;
        // The number chosen here comes back in the golden lists, as "StageLoadComplete 1" for the
        // hero, duel and constellation cases and "StageLoadComplete 9001" for the others. The
        // configurations set up in the test body have to name the same number.
        auto stage = MakeStage(shippedId ? 1 : 9001, c.type, balls);
        // Only the number and the type of the ring are set. Its place is not assumed anywhere in
        // the test; RingCentre reads it back from the object on the table.
        if (c.ring) {
            auto ring = std::make_shared<Obstacle>();
            ring->ID = 1;
            ring->Type = static_cast<ObstacleType>(5);
            stage->ObstacleList = ::Stage::ObstacleRecords{ring};
        }
        return stage;
    }

    // Takes x and z from the given point but keeps the cue ball's own height, so a ring centre
    // lying at another height does not lift or sink the ball.
    void PlaceCueBall(const Vector3& at) {
        BallCtlBase* cue = BallNumbered(0);
        const Vector3 spot{at.x, cue->transform()->position().y, at.z};
        cue->transform()->SetPosition(spot);
        // The body gets the same spot as the transform so that the two agree, and its velocity is
        // cleared so that the ball stays there instead of rolling on.
        if (cue->rgd) {
            cue->rgd->SetPosition(spot);
            cue->rgd->SetVelocity(Vector3::zero);
        }
        // Lets two frames pass with the ball at its new spot before Play raises Power.
        Frames(2);
    }

    // Takes the first active obstacle of the stage's list and, failing that, the first active
    // child of the obstacle container. The fixture puts at most one ring in a stage, so the first
    // one found is enough.
    Vector3 RingCentre() const {
        for (const auto& obstacle : Game().GetObstacleList())
            if (obstacle && obstacle->gameObject()->activeInHierarchy())
                return obstacle->transform()->position();
        // King of Ring keeps its ring apart from the obstacle list.
        for (engine::Transform* child : Game().obstacleContainer->children())
            if (child->gameObject()->activeSelf()) return child->position();
        // With no ring on the table the origin is returned, and a shot placed by the ring would be
        // measured from there.
        return Vector3::zero;
    }

    // Plays one shot to its end. The cue ball goes to its resting place before Power is raised, so
    // it already lies there when the mode judges the shot after AllBallStop.
    void Play(const ScriptedShot& shot) {
        if (shot.rest == Rest::InTheRing) PlaceCueBall(RingCentre());
        // Six units along x from the centre. This has to be more than the ring's radius for the
        // shot to count as outside.
        if (shot.rest == Rest::OutsideTheRing) PlaceCueBall(RingCentre() + Vector3(6, 0, 0));
        // Earlier shots have left their own PowerEnd events in the count, so the wait below is for
        // a higher count, not for a fixed one. The second shot of KingOfRingWon starts at 1 and
        // waits for 2. The count is read before Power so that an early end is not missed.
        const int ends = Count(GameEvent::PowerEnd);
        EventMgr::Tigger(GameEvent::Power);
        // The contact comes before the pots, which gives the golden order of
        // MainBallCrashFirstBall and then TargetBallIntoBag. A shot with neither a first ball nor
        // a pot skips both, and its list goes from CreateBout straight to AllBallStop.
        if (shot.first)
            TouchFirst(*shot.first);
        else if (!shot.potted.empty())
            TouchFirst(shot.potted.front());
        for (int number : shot.potted)
            PotBall(number);
        // A fatal assertion leaves only the function it stands in and needs a void return type. If
        // eight seconds pass without a PowerEnd, the case is marked as failed, but the test body
        // still goes on with the next shot.
        ASSERT_TRUE(RunUntil([&] { return Count(GameEvent::PowerEnd) > ends; }, 8));
    }

    // Writes each logged event as its name, followed by a space and its value if Plain gives one:
    // PO_SetHP with the int 5 becomes "PO_SetHP 5". The "open" lines after the events are a
    // snapshot taken at the time of the call, so a window that opened and closed again earlier
    // leaves none.
    std::vector<std::string> Recorded() const {
        std::vector<std::string> events;
        for (const Entry& e : Timeline()) {
            // Skips the events of aiming, whose number depends on the frames run.
            if (IsCueChatter(e.event)) continue;
            std::string line(GameEventName(e.event));
            const std::string value = Plain(e.payload);
            if (!value.empty()) line += " " + value;
            events.push_back(line);
        }
        // And the windows and popups left open.
        std::vector<engine::Transform*> containers;
        // The order in which containers are added fixes the order of the "open" lines: windows
        // first, then the three popup containers. It is not the order in which the windows were
        // opened. A manager that does not exist adds nothing.
        if (WindowMgr* windows = WindowMgr::Instance()) containers.push_back(windows->windowContainer.Get());
        if (MapUIMgr* popups = MapUIMgr::Instance())
            containers.insert(containers.end(),
                              {popups->_popupContainer.Get(), popups->_globalPopupContainer.Get(),
                               popups->_global2PopupContainer.Get()});
        // A null container counts as an empty one. Only direct children that are active themselves
        // are listed, under their object names, which is why the golden lines carry the "(Clone)"
        // suffix.
        for (engine::Transform* container : containers)
            for (engine::Transform* child :
                 container ? container->children() : std::vector<engine::Transform*>{})
                if (child->gameObject()->activeSelf())
                    events.push_back("open " + child->gameObject()->name());
        // These three windows are fields of the UI manager and are listed under fixed names
        // without a suffix. They come after the containers, so NormalLost has
        // PointAndDiamondPanel(Clone) before HPNotEnoughWindow.
        if (UIMgr* ui = UIMgr::Instance())
            for (const auto& [name, window] : {std::pair{"ReportWindow", ui->ReportWindow.Get()},
                                               {"normalStarReportWindow", ui->normalStarReportWindow.Get()},
                                               {"HPNotEnoughWindow", ui->HPNotEnoughWindow.Get()}})
                if (window && window->gameObject()->activeSelf())
                    events.push_back(std::string("open ") + name);
        return events;
    }
};

// Prepares what the mode reads at its start, starts the stage, plays the shots and compares the
// whole record with the golden list. The configuration has to be in place before StartStage, and
// the lives are set only after it.
TEST_P(StageModeTimelineTest, TheModePlaysItsGoldenTimeline) {
    const TimelineCase& c = GetParam();
    // A fixed seed, set before the stage is built, makes the engine's random draws the same on
    // each run, which an exact comparison needs.
    engine::Random::InitState(41);
    // Stays empty except for King of Ring and Hero, which hand their boss record to the stage
    // through it.
    std::any args;
    // A duel takes its opponent from this row, which replaces the whole level list. Its stageID is
    // the 1 that FixtureStage gives a duel, and the user data gets the same stage and the row's
    // cue before the start.
    if (c.type == StageType::AI) {
        auto row = std::make_shared<AIConfig>();
        row->stageID = 1;
        row->level = 1;
        row->CueID = "3";
        row->task1 = "1,5";
        row->task2 = "2,3";
        row->task3 = "3";
        LocalData_AI::Instance().AILevelConfig = {row};
        UserDataMgr::SetAIStageUID(1);
        UserDataMgr::SetBOSSCue(row->CueID);
    }
    // The StageID in this record repeats the 9001 that FixtureStage gives a ring stage; the two
    // have to change together.
    if (c.type == StageType::Ring) {
        BossConfig boss;
        boss.ID = 19001;
        boss.StageType = StageType::Ring;
        boss.StageID = 9001;
        boss.ChallengeNeedTicket = 150;
        boss.StarRewardList = {"100=500", "100=800", "200=5"};
        args = boss;
    }
    if (c.type == StageType::Hero) args = LocalData_Boss::Instance().GetBossConfig(10001);
    auto stage = FixtureStage(c);
    // A constellation stage is handed over as an object. For the other modes it is first put among
    // the stages of its type and then started by type and number.
    if (c.type == StageType::Constellation) {
        ASSERT_TRUE(StartStage(stage));
    } else {
        PutStages(c.type, {stage});
        ASSERT_TRUE(StartStage(c.type, stage->StageID, c.type == StageType::AI ? "1" : "30", nullptr, args));
    }
    // Lets the stage finish its opening before the first shot. In a duel, the events up to the
    // second AITurnPlayerAimPpplayerOver all come before the first Power.
    RunSeconds(3);
    // Switched off only after the opening, so the manager's opening events are still in the record
    // while it takes no turns of its own between the scripted shots.
    if (c.type == StageType::AI) Game().GetComponent<AIMgr>()->SetEnabled(false);
    // Set after the opening, so it shows as a second PO_SetHP just before the first Power. With
    // one life, the single miss of NormalLost takes the lives from 1 to 0 and HPNotEnoughWindow is
    // left open.
    if (c.lives > 0) UserDataMgr::SetHP(c.lives);
    for (const ScriptedShot& shot : c.shots)
        Play(shot);
    // Result windows that open some time after the last PowerEnd are still caught by the snapshot
    // in Recorded.
    RunSeconds(2);

    const std::vector<std::string> recorded = Recorded();
    std::ostringstream listing;
    // The prefix and the case's name make the lines easy to pick out of a long test log when a
    // golden list has to be renewed.
    for (const std::string& line : recorded)
        listing << "GOLDEN " << c.name << " " << line << "\n";
    // The comparison is exact in order, number and values, so one extra event fails the case. A
    // name with no entry in kGolden makes at() throw, which also fails the test.
    EXPECT_EQ(recorded, kGolden.at(c.name)) << c.name << ", recorded:\n" << listing.str();
}

// The cue ball left, one or two object balls right, far apart.
const std::vector<Spot> kOneBall = {{0, -10, 0}, {1, 8, 5}};
// KingOfRingWon needs both balls, one pot for each of its two shots. In the lost cases two balls
// stay on the table after the miss.
const std::vector<Spot> kTwoBalls = {{0, -10, 0}, {1, 8, 5}, {2, 8, -5}};
// A duel: the cue ball, solids 1 and 2, the black, stripe 9.
const std::vector<Spot> kDuel = {{0, -7.5f, 0}, {1, 0, 0}, {2, -3, -5}, {8, 3, 0}, {9, -3, 5}};

// No contact and no pot: Play raises Power and then just waits for the shot to end.
const ScriptedShot kMiss{};
// The outer braces are the shot and the inner ones its potted list, so ball 1 is touched first and
// then potted. With kOneBall this clears the table.
const ScriptedShot kPotOne{{1}};

// The constants used here have to stand above this list, because globals of one source file are
// initialised in the order they are written. The duels differ only in when the black falls:
// DuelWon pots 1, 2 and then 8 and ends with "AIGameOver true", while DuelLost pots 8 with solid 2
// still on the table and ends with "AIGameOver false".
const std::vector<TimelineCase> kCases = {
    {"NormalWon", StageType::Normal, kOneBall, false, 0, {kPotOne}},
    {"NormalLost", StageType::Normal, kTwoBalls, false, 1, {kMiss}},
    {"ThreeStarWon", StageType::NormalThreeStar, kOneBall, false, 0, {kPotOne}},
    {"ThreeStarLost", StageType::NormalThreeStar, kTwoBalls, false, 1, {kMiss}},
    {"RewardWon", StageType::RewardStage, kOneBall, false, 0, {kPotOne}},
    {"RewardMissed", StageType::RewardStage, kTwoBalls, false, 1, {kMiss}},
    {"HeroWon", StageType::Hero, kOneBall, false, 0, {kPotOne}},
    {"HeroLost", StageType::Hero, kTwoBalls, false, 1, {kMiss}},
    {"LuckyRingWon", StageType::Special, kOneBall, true, 0, {{{1}, std::nullopt, Rest::InTheRing}}},
    {"LuckyRingLost", StageType::Special, kOneBall, true, 0, {{{1}, std::nullopt, Rest::OutsideTheRing}}},
    {"KingOfRingWon",
     StageType::Ring,
     kTwoBalls,
     true,
     0,
     {{{1}, std::nullopt, Rest::InTheRing}, {{2}, std::nullopt, Rest::InTheRing}}},
    {"KingOfRingLost", StageType::Ring, kTwoBalls, true, 1, {{{}, std::nullopt, Rest::OutsideTheRing}}},
    {"ConstellationWon", StageType::Constellation, kOneBall, false, 0, {kPotOne}},
    {"ConstellationLost", StageType::Constellation, kTwoBalls, false, 1, {kMiss}},
    {"DuelWon", StageType::AI, kDuel, false, 0, {{{1}}, {{2}}, {{8}}}},
    {"DuelLost", StageType::AI, kDuel, false, 0, {{{1}}, {{8}}}},
};

// The last argument names each test after its case instead of its index, so one mode can be run by
// a filter ending in, say, /HeroLost. googletest accepts only letters, digits and underscores in
// such a name.
INSTANTIATE_TEST_SUITE_P(EveryMode, StageModeTimelineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TimelineCase>& info) { return info.param.name; });

}  // namespace
