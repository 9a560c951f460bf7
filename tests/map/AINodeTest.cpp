// The AI duel's node on the level map and its popup: the opponent on the node, the popup's stage and
// stars, the energy rule (a duel won with three stars is free), the start of the duel in the match
// and the result coming back into the node.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/config/LocalData_AI.h"
#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "data/UserDataMgr.h"
#include "engine/res/Resources.h"
#include "map/model/nodes/StageModeNodes.h"
#include "map/nodes/AINodeCtl.h"
#include "map/nodes/NodesContainerCtrl.h"
#include "map/popups/AIBossStageWindow.h"
#include "map/popups/MapUIMgr.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/screen/MapCtrl.h"
#include "map/templates/MapTemplatePaths.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "support/HeadlessMatch.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace {

class AINodeTest : public test::HeadlessMatch {
  protected:
    AINodeTest() {
        auto& rows = LocalData_AI::Instance().AILevelConfig;
        EXPECT_GE(rows.size(), 3u) << "the shipped AI table";
        // Row 1 of the list is AI stage 2, the one Place puts on the map. Name and talk are set
        // here so that the tests can compare them with literals, whatever the shipped table holds.
        rows[1]->bossName = "琳";
        rows[1]->mapSpeak = "来一局吧";
        UserDataMgr::PlayerData()->NormalStageProgress = 5;
    }

    int Energy() const { return UserDataMgr::PlayerData()->Phy(); }
    // AddPhy takes a difference, so the wanted energy is turned into one: going from 5 to 0 adds
    // -5.
    void SetEnergy(int energy) { UserDataMgr::AddPhy(energy - Energy()); }

    // A view of the AI node template for level 2 on the lowest page.
    AINodeCtl* Place(int stars) {
        // The stars go into the player data before InitNode fills the view; with 0 nothing is
        // stored.
        if (stars > 0) UserDataMgr::SetAIStageStar(2, stars);
        auto node = std::make_shared<AINode>("2", 2, "");
        node->Active = true;
        auto found = engine::Resources::Load<engine::GameObject>(MapTemplatePaths::AINode);
        EXPECT_TRUE(found);
        engine::Transform* page =
            MapContainerCtrl::Instance()->GetMaps().back()->GetComponent<NodesContainerCtrl>()->content.Get();
        // The view is made straight from the template and not by its page, so its uid has to be
        // set here by hand, before InitNode.
        auto* view = engine::Instantiate(found.get(), page)->GetComponent<AINodeCtl>();
        view->uid = "2";
        view->InitNode(node);
        return view;
    }
    // Goes through the popup container and keeps the last live duel popup, or nullptr when there
    // is none. A popup that is no longer alive is skipped even if it is still a child of the
    // container.
    AIBossStageWindow* Popup() const {
        engine::Transform* container = MapUIMgr::Instance()->_popupContainer.Get();
        AIBossStageWindow* found = nullptr;
        for (int i = 0; i < container->childCount(); ++i)
            if (auto* popup = container->GetChild(i)->GetComponent<AIBossStageWindow>();
                popup && popup->IsAlive())
                found = popup;
        return found;
    }
    // Searches the window container, not the popup container that Popup goes through: the energy
    // offer is a window.
    bool EnergyOfferOpen() const {
        return WindowMgr::Instance()
                   ->windowContainer->gameObject()
                   ->GetComponentInChildren<AdsAddRewardWindow>() != nullptr;
    }
};

TEST_F(AINodeTest, TheNodeShowsTheOpponentAndTheBestStars) {
    AINodeCtl* view = Place(2);
    EXPECT_EQ(view->AIStageID, 2);
    EXPECT_EQ(view->_txtStageID->text(), "2");
    EXPECT_EQ(view->text_AITalk->text(), "来一局吧");
    ASSERT_TRUE(view->_imageBall->sprite());
    EXPECT_EQ(view->_imageBall->sprite()->name, LocalData_AI::Instance().GetAILevelListConfig(2)->bossIcon);
    // Two stars are stored, so the first two star objects are on and the third is off.
    ASSERT_EQ(view->starList.size(), 3u);
    EXPECT_TRUE(view->starList[0]->activeSelf());
    EXPECT_TRUE(view->starList[1]->activeSelf());
    EXPECT_FALSE(view->starList[2]->activeSelf());
    // The gap is four spaces for one digit and for two, so the title does not line numbers up to a
    // common width.
    EXPECT_EQ(AIBossStageWindow::Title(12), "Stage    12");
}

TEST_F(AINodeTest, ADuelWonWithThreeStarsStartsWithoutEnergy) {
    // With no energy at all, only the rule for three stars can let the popup open.
    SetEnergy(0);
    AINodeCtl* view = Place(3);
    view->OnValidClicked();
    EXPECT_FALSE(EnergyOfferOpen());
    AIBossStageWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // This form of any_cast throws when the argument is not an int, so a uid passed as a string
    // would fail here.
    EXPECT_EQ(std::any_cast<int>(popup->_args), 2) << "the popup gets the AI stage's number";
    EXPECT_EQ(popup->_title->text(), "Stage    2");
    EXPECT_EQ(popup->text_Name->text(), "琳");
    for (const auto& star : popup->starList)
        EXPECT_TRUE(star->activeSelf());
    const auto& row = *LocalData_AI::Instance().GetAILevelListConfig(2);
    // The opponent's stage, cue and icon are in the player data as soon as the popup is open,
    // before its start button is pressed.
    EXPECT_EQ(UserDataMgr::PlayerData()->AIStageUID, 2);
    EXPECT_EQ(UserDataMgr::PlayerData()->BOSSCue, row.CueID);
    EXPECT_EQ(UserDataMgr::PlayerData()->BOSSIcon, row.bossIcon);

    // The stage loads over several frames, so the match is looked at only after StageLoadComplete
    // has come.
    popup->GetButton(0)->onClick.Invoke();
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 2));
    EXPECT_EQ(Energy(), 0);
    ASSERT_TRUE(Game().Stage);
    EXPECT_EQ(Game().Stage->Type, StageType::AI);
    // Two numbers must not be mixed up: the match plays the stage named by the table row, while
    // _nodeID keeps the uid of the map node.
    EXPECT_EQ(Game().Stage->StageID, row.stageID);
    EXPECT_EQ(Game()._nodeID, "2");
    EXPECT_FALSE(UIMgr::Instance()->MapContainer->gameObject()->activeSelf());
}

TEST_F(AINodeTest, BelowThreeStarsADuelCostsOneEnergyAndWithoutEnergyTheOfferOpens) {
    SetEnergy(0);
    AINodeCtl* view = Place(2);
    // The energy is checked at the click on the node, so the offer comes instead of the popup and
    // not after it.
    view->OnValidClicked();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(EnergyOfferOpen());

    SetEnergy(3);
    view->OnValidClicked();
    ASSERT_NE(Popup(), nullptr);
    Popup()->GetButton(0)->onClick.Invoke();
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 2));
    // Read after the stage has loaded: 3 - 1 = 2.
    EXPECT_EQ(Energy(), 2);
}

TEST_F(AINodeTest, TheResultShowsTheMapAndEndsTheStage) {
    AINodeCtl* view = Place(0);
    std::vector<std::string> journal;
    // The lambda holds a reference to the local journal, so the handler must be gone before the
    // test body ends; the same key removes it below.
    EventMgr::Add(GameEvent::StageBossReturnMap, engine::HandlerKey{this, "boss"},
                  [&](const std::any&) { journal.push_back("StageBossReturnMap"); });
    // Hidden as it is during a duel, so that the check below proves OnResult brings the map back.
    UIMgr::Instance()->MapContainer->gameObject()->SetActive(false);
    auto result = std::make_shared<AIGameResult>();
    result->Complete = true;
    const int unlocked = UserDataMgr::PlayerData()->UnlockSceneId;
    view->OnResult(result);
    EXPECT_EQ(journal, std::vector<std::string>{"StageBossReturnMap"});
    EXPECT_TRUE(UIMgr::Instance()->MapContainer->gameObject()->activeSelf());
    // The event and the map are there as soon as OnResult returns; the next scene is checked only
    // after this wait.
    RunSeconds(1.1);
    EXPECT_EQ(UserDataMgr::PlayerData()->UnlockSceneId, unlocked + 1) << "a won duel opens the next scene";
    EventMgr::Remove(GameEvent::StageBossReturnMap, engine::HandlerKey{this, "boss"});
}

}  // namespace
