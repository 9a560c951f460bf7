// The rules by which a shot is judged, apart from the table: bank-shot cushions, the naming of
// trick shots, the all-combo test, the three-star task codes and the duel's combo count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/TurnRules.h"
#include "support/LogCapture.h"

namespace {

using TurnRules::DuelPot;

// Each test hands TurnRules plain values and compares the verdict with a table of expected rows,
// so no scene, ball or running match is involved. A pot is described by the fields of PotFacts, a
// task by its code string with the result of the stage, and a duel pot by the player's group and
// the first ball hit. Several rows meet more than one rule on purpose: what they pin down is the
// order in which the rules are asked.
TEST(TurnRules, BankShotCushionsOfEachPocket) {
    // EdgeType numbers: LeftTop 0, RightTop 1, Left 2, Right 3, LeftBottom 4, RightBottom 5.
    const std::vector<std::pair<BagType, std::vector<int>>> rows = {
        {BagType::LeftTop, {3, 4, 5}},    {BagType::Top, {2, 3, 4, 5}},    {BagType::RightTop, {2, 4, 5}},
        {BagType::LeftBottom, {0, 1, 3}}, {BagType::Bottom, {0, 1, 2, 3}}, {BagType::RightBottom, {0, 1, 2}},
    };
    // All six cushions are tried for each pocket, so one wrongly accepted fails as surely as one
    // wrongly refused: LeftTop must say no to 0, 1 and 2 and yes to 3, 4 and 5.
    for (const auto& [bag, edges] : rows) {
        for (int edge = 0; edge < 6; ++edge) {
            const bool listed = std::find(edges.begin(), edges.end(), edge) != edges.end();
            EXPECT_EQ(TurnRules::IsBankCushion(bag, edge), listed)
                << "pocket " << int(bag) << " cushion " << edge;
        }
    }
}

TEST(TurnRules, ATrickShotIsNamedByTheFirstRuleItMeets) {
    struct Case {
        TurnRules::PotFacts facts;
        GameEvent expected;
    };
    // This pot also has a bank cushion contact and a second ball potted, yet BarbBall is expected,
    // so the cushion-first rule has to be asked before those two.
    TurnRules::PotFacts cushionFirst;
    cushionFirst.indexInCueBallContacts = 2;
    cushionFirst.cushionBeforeInCueBallContacts = true;
    cushionFirst.bankCushionContacts = 1;
    cushionFirst.potsThisShot = 2;
    TurnRules::PotFacts firstContact = cushionFirst;
    firstContact.indexInCueBallContacts = 0;  // nothing can come before the first contact
    // Meets both the bank rule and the relay rule; TurnOverBall shows that the bank is asked
    // first.
    TurnRules::PotFacts bank;
    bank.bankCushionContacts = 1;
    bank.cushionContacts = 1;
    bank.touchedByBallsButNotTheCueBall = true;
    // Two balls potted would make this a ManyBall, but the relay comes before the count of pots.
    TurnRules::PotFacts relay;
    relay.touchedByBallsButNotTheCueBall = true;
    relay.potsThisShot = 2;
    TurnRules::PotFacts many;
    many.potsThisShot = 2;
    // One ball potted without a cushion contact is hollow. The copy below differs in a single
    // cushion contact, which is enough to leave it without a name.
    TurnRules::PotFacts hollow;
    hollow.potsThisShot = 1;
    TurnRules::PotFacts plain = hollow;
    plain.cushionContacts = 1;  // off a cushion that makes no bank shot into this pocket
    const std::vector<Case> cases = {
        {cushionFirst, GameEvent::BarbBall},
        {firstContact, GameEvent::TurnOverBall},
        {bank, GameEvent::TurnOverBall},
        {relay, GameEvent::RelayBall},
        {many, GameEvent::ManyBall},
        {hollow, GameEvent::HollowBall},
        {plain, GameEvent::None},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(TurnRules::ClassifyPot(cases[i].facts), cases[i].expected) << "case " << i;
}

TEST(TurnRules, AnAllComboRunIsAsLongAsTheObjectBallsAndTheShots) {
    // Three object balls (four balls with the cue ball).
    EXPECT_TRUE(TurnRules::IsAllCombo(false, 3, 4, 1));
    // The run of 3 equals the object balls (4 - 1) and is no shorter than the 2 shots. With 4
    // shots the same run fails.
    EXPECT_TRUE(TurnRules::IsAllCombo(false, 3, 4, 2)) << "a miss first is made good by a run of three";
    EXPECT_FALSE(TurnRules::IsAllCombo(false, 3, 4, 4)) << "the run is shorter than the shots";
    EXPECT_FALSE(TurnRules::IsAllCombo(false, 2, 4, 1));
    EXPECT_TRUE(TurnRules::IsAllCombo(true, 0, 4, 9));
}

TEST(TurnRules, ThreeStarTaskCodes) {
    struct Case {
        std::string code;
        bool win, allCombo;
        int lives;
        bool met;
        const char* error;
    };
    // A code is a kind, for some kinds followed by a comma and a number. "2,3" is met with 3 lives
    // and missed with 2, so the number itself is enough. Malformed codes must give false even when
    // the stage is won with every combo and 5 lives.
    const std::vector<Case> cases = {
        {"1", true, false, 0, true, nullptr},
        {"1", false, true, 5, false, nullptr},
        {"3", true, true, 0, true, nullptr},
        {"3", true, false, 5, false, nullptr},
        {"2,3", true, false, 3, true, nullptr},
        {"2,3", true, true, 2, false, nullptr},
        {"9,1", false, false, 1, true, nullptr},
        {"2", true, true, 5, false, "任务列表一个参数不存在！"},
        {"1,2,3", true, true, 5, false, "任务列表超过3！！"},
        {"2,x", true, true, 5, false, "not a number"},
    };
    for (const Case& c : cases) {
        // A capture for each row keeps an error logged by one code from being counted for the
        // next.
        test::LogCapture log;
        EXPECT_EQ(TurnRules::NormalStarTaskMet(c.code, c.win, c.allCombo, c.lives), c.met) << c.code;
        if (c.error)
            EXPECT_TRUE(log.Contains(c.error)) << c.code;
        else
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << c.code;
    }
}

TEST(TurnRules, DuelPotsCountForThePlayersGroupAfterAFairFirstContact) {
    using enum BallType;
    struct Case {
        AIPKStage group;
        bool finished;
        BallType potted;
        std::optional<BallType> first;
        DuelPot expected;
    };
    // Once the group is finished the black ball takes its place as the target: Black after Black
    // counts, while Pure after a fair hit on Black merely does not count. An empty first contact
    // is a foul, even when the potted ball is of the right group.
    const std::vector<Case> cases = {
        {AIPKStage::None, false, Pure, Flower, DuelPot::Counts},
        {AIPKStage::None, false, Black, Pure, DuelPot::FoulTurn},
        {AIPKStage::PlayerSelectPure, false, Pure, Pure, DuelPot::Counts},
        {AIPKStage::PlayerSelectPure, false, Flower, Pure, DuelPot::DoesNotCount},
        {AIPKStage::PlayerSelectPure, false, Pure, Flower, DuelPot::FoulTurn},
        {AIPKStage::PlayerSelectFlower, false, Flower, std::nullopt, DuelPot::FoulTurn},
        {AIPKStage::PlayerSelectFlower, true, Black, Black, DuelPot::Counts},
        {AIPKStage::PlayerSelectFlower, true, Pure, Black, DuelPot::DoesNotCount},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(TurnRules::JudgeDuelPot(c.group, c.finished, c.potted, c.first), c.expected)
            << "case " << i;
    }
}

}  // namespace
