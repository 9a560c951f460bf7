// The production ranking against the ten shipped rivals: the player's place, the rank-up frame and
// the stored best place, and how values are written.
#include <gtest/gtest.h>

#include "TownsPanelFixture.h"
#include "data/config/LocalData_Ranking.h"
#include "towns/ranking/ProductionRankingSlot.h"
#include "towns/ranking/ProductionRankingWindow.h"
#include "towns/ranking/UpRankingFrame.h"
#include "ui/WindowMgr.h"

namespace townstest {
namespace {

class ProductionRanking : public TownsPanelTest {
  protected:
    ProductionRankingWindow* OpenWith(float produce) {
        Panel()->totalProduce = produce;
        auto* window = shell.windowMgr->CreateWindow<ProductionRankingWindow>();
        window->Open();
        Frame();
        return window;
    }
    static std::vector<std::string> Rows(engine::Transform* container) {
        std::vector<std::string> rows;
        for (auto* slot : container->gameObject()->GetComponentsInChildren<ProductionRankingSlot>())
            rows.push_back(slot->text_ranking->text() + " " + slot->text_name->text());
        return rows;
    }
};

TEST_F(ProductionRanking, ThePlayersPlaceTheRankUpFrameAndTheStoredPlace) {
    ASSERT_EQ(LocalData_Ranking::Instance().GetProductionRankingList().size(), 10u);
    UserDataMgr::PlayerData()->Name = "Me";
    EXPECT_EQ(UserDataMgr::PlayerData()->ProductionRankingIndex, 11);

    // Nothing produced: 11th, as stored; no frame.
    ProductionRankingWindow* window = OpenWith(0);
    EXPECT_EQ(window->playerRankingSlot->text_ranking->text(), "11");
    EXPECT_FALSE(window->upRankingFrame->gameObject()->activeSelf());
    // A tie stays below the rival (the last rival produces 10).
    window->Close();
    window = OpenWith(10);
    EXPECT_EQ(window->playerRankingSlot->text_ranking->text(), "11");
    EXPECT_FALSE(window->upRankingFrame->gameObject()->activeSelf());

    // Past the last rival: 10th, between the rival overtaken and the one above, and stored.
    window->Close();
    window = OpenWith(10.5f);
    EXPECT_EQ(window->playerRankingSlot->text_ranking->text(), "10");
    UpRankingFrame* frame = window->upRankingFrame.Get();
    EXPECT_TRUE(frame->gameObject()->activeSelf());
    EXPECT_EQ(Rows(frame->oldContainer.Get()), std::vector<std::string>{"10 Me"});
    EXPECT_EQ(Rows(frame->newContainer.Get()), std::vector<std::string>{"11 Peony"});
    EXPECT_EQ(Rows(frame->lastContianer.Get()), std::vector<std::string>{"9 Bram"});
    EXPECT_EQ(UserDataMgr::PlayerData()->ProductionRankingIndex, 10);

    // First place: no row above.
    window->Close();
    window = OpenWith(500);
    EXPECT_EQ(window->playerRankingSlot->text_ranking->text(), "");  // a medal instead
    frame = window->upRankingFrame.Get();
    EXPECT_TRUE(frame->gameObject()->activeSelf());
    EXPECT_EQ(Rows(frame->newContainer.Get()), std::vector<std::string>{" Marlowe"});
    EXPECT_TRUE(Rows(frame->lastContianer.Get()).empty());
    EXPECT_EQ(UserDataMgr::PlayerData()->ProductionRankingIndex, 1);
}

TEST_F(ProductionRanking, ValuesAreRoundedToTwoDecimalsHalvesToEven) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c : {Case{7.125f, "7.12"}, Case{3, "3"}, Case{0.5f, "0.5"}, Case{10.375f, "10.38"}})
        EXPECT_EQ(ProductionRankingSlot::ValueText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace townstest
