// The main road from the map into a real match: the first node's popup starts its stage through the
// match controller, scripted shots clear the table, and the result comes back into the node.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/UserDataMgr.h"
#include "data/io/SaveHelper.h"
#include "engine/input/InputInjector.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "map/model/GameDataModel.h"
#include "map/nodes/NodesContainerCtrl.h"
#include "map/nodes/StageNodeCtrl.h"
#include "map/popups/MapUIMgr.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/screen/MapCtrl.h"
#include "support/HeadlessMatch.h"
#include "table/BagCtl.h"
#include "table/balls/BallCtlBase.h"
#include "ui/ResMgr.h"

namespace {

using engine::Vector3;

constexpr float kBallRadius = 0.5f;
constexpr float kPotPower = 50;
// A little draw keeps the cue ball from following its object ball into the pocket.
const engine::Vector2 kDraw(0, -0.3f);

class MapMatchTest : public test::HeadlessMatch {
  protected:
    NodeCtrl* View(const std::string& uid) const {
        for (MapCtrl* page : MapContainerCtrl::Instance()->GetMaps())
            if (NodeCtrl* view = page->GetComponent<NodesContainerCtrl>()->FindNodeCtrl(uid)) return view;
        return nullptr;
    }
    void Tap(engine::GameObject* go) {
        auto corners = engine::ui::RectOf(go)->GetWorldCorners();
        engine::Camera* camera = ResMgr::Instance()->UICamera.Get();
        engine::InputInjector::Tap(
            engine::RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f));
        Frames(3);
    }
    std::vector<PopupWindow*> MapPopups() const {
        std::vector<PopupWindow*> popups;
        engine::Transform* container = MapUIMgr::Instance()->_popupContainer.Get();
        for (int i = 0; i < container->childCount(); ++i)
            if (auto* popup = container->GetChild(i)->GetComponent<PopupWindow>(); popup && popup->IsAlive())
                popups.push_back(popup);
        return popups;
    }

    // The straightest pot left on the table: for every object ball and pocket, the cue ball is sent at
    // the ghost ball that sends the object ball to the pocket; the smallest cut wins.
    std::optional<Vector3> BestShot() const {
        GameCtl& game = Game();
        const Vector3 cue = game.MainBallCtl->transform()->position();
        std::optional<Vector3> best;
        float bestCut = std::numeric_limits<float>::max();
        for (const auto& ball : game.AllBallCtlList) {
            if (!ball || ball.Get() == game.MainBallCtl.Get() || ball->Ball()->IntoBag) continue;
            const Vector3 target = ball->transform()->position();
            for (const auto& bag : game.TableCtl->bags) {
                Vector3 toPocket = bag->transform()->position() - target;
                toPocket.y = 0;
                const Vector3 ghost = target - toPocket.normalized() * (2 * kBallRadius);
                Vector3 aim = ghost - cue;
                aim.y = 0;
                const float cut = Vector3::Angle(aim, toPocket);
                if (cut < bestCut && cut < 60) {
                    bestCut = cut;
                    best = aim.normalized();
                }
            }
        }
        return best;
    }
    // Shots until the stage is won; false when no shot is left or the lives ran out first.
    bool ClearTheTable(int maxShots) {
        for (int shot = 0; shot < maxShots; ++shot) {
            if (Count(GameEvent::StageWin) > 0) return true;
            auto aim = BestShot();
            if (!aim) return false;
            Shoot(*aim, kPotPower, kDraw);
            if (!WaitFor(GameEvent::PowerEnd)) return false;
            RunSeconds(1);
        }
        return Count(GameEvent::StageWin) > 0;
    }
};

TEST_F(MapMatchTest, TheFirstNodeStartsItsStageAndItsWinComesBackIntoTheMap) {
    ASSERT_NE(MapContainerCtrl::Instance(), nullptr) << "the main scene shows the map";
    const int energy = UserDataMgr::PlayerData()->Phy();
    auto* node = dynamic_cast<StageNodeCtrl*>(View("1"));
    ASSERT_NE(node, nullptr);
    Tap(node->gameObject());
    ASSERT_EQ(MapPopups().size(), 1u);
    Tap(MapPopups()[0]->_btnList[0]->gameObject());

    EXPECT_EQ(UserDataMgr::PlayerData()->Phy(), energy - 1);
    EXPECT_FALSE(MapContainerCtrl::Instance()->gameObject()->activeSelf())
        << "hidden while the stage is played";
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 2));
    GameCtl& game = Game();
    ASSERT_TRUE(game.Stage);
    EXPECT_EQ(game.Stage->StageID, 1);
    EXPECT_EQ(game.Stage->Type, StageType::Normal);
    EXPECT_EQ(game._nodeID, "1");

    ASSERT_TRUE(ClearTheTable(8)) << "the scripted shots clear stage 1";
    ASSERT_TRUE(game.GameResult);
    EXPECT_TRUE(game.GameResult->Complete);

    // The report's confirm hands the result to the node (the report windows come with the stage
    // reports); the map shows again and the chain moves on.
    game.QuitGame();
    Frames(3);
    EXPECT_TRUE(MapContainerCtrl::Instance()->gameObject()->activeSelf());
    NodesModel& nodes = *GameDataModel::Instance()->_nodesModel;
    EXPECT_TRUE(nodes.Find("1")->Finished);
    EXPECT_TRUE(nodes.Find("2")->Active);
    RunSeconds(2.5);
    auto* next = dynamic_cast<StageNodeCtrl*>(View("2"));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->_StageAnim->GetBool("unlock"));
    auto saved = NodesModel::LoadSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurLevel, nodes.CurLevel);
}

}  // namespace
