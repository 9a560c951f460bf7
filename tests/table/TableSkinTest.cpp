// The table controller's model, room, background and camera, and the skins of table and obstacles.
#include <gtest/gtest.h>

#include <string>

#include "core/EventMgr.h"
#include "engine/render/MeshRenderer.h"
#include "engine/res/Resources.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "table/TableCtl.h"
#include "table/TableSkin.h"
#include "table/obstacles/ObstacleSkin.h"

namespace {

// Sets the player's equipped items, builds a stage or raises an event, and then reads the
// resulting object, sprite and material names from the table. Two events matter: PO_SetTaini
// dresses the standing model again, while PO_SetTable replaces the model, so a TableSkin pointer
// taken before it no longer belongs to the table. The fields of the player data have to be set
// before the build or event that reads them.
class TableSkinTest : public test::TableTest {
  protected:
    TableSkin* Skin() const { return game->TableCtl->go_Table->GetComponent<TableSkin>(); }
    // A renderer without a material gives an empty name, so a comparison fails instead of
    // dereferencing null.
    static std::string MaterialName(const engine::Ref<engine::MeshRenderer>& renderer) {
        auto material = renderer->sharedMaterial();
        return material ? material->name() : "";
    }
    std::shared_ptr<PlayerData> player = UserDataMgr::PlayerData();
};

TEST_F(TableSkinTest, TheModelFollowsTheStageAndTheSkinTheEquippedTable) {
    struct Case {
        StageType type;
        int tableID;
        const char* model;
    };
    // Special asks for table 2 but gets table5, so its model does not follow the stage's number as
    // in the other two cases.
    for (const Case& c :
         {Case{StageType::Normal, 3, "table3(Clone)"}, Case{StageType::Special, 2, "table5(Clone)"},
          Case{StageType::Hero, 4, "table4(Clone)"}}) {
        SCOPED_TRACE(c.model);
        ASSERT_TRUE(BuildStage(MakeStage({{0, -10, 0}}, c.type, c.tableID)));
        EXPECT_EQ(game->TableCtl->go_Table->name(), c.model);
        game->TableCtl->Hide();
        Frame(kStep);
    }

    // Without a stage (the table shown outside a match): "table1", the background left alone.
    game->Stage = nullptr;
    // The 2 does not choose the model: without a stage it is table1 all the same.
    auto* table = TableBuilder::CreateTable(2, game->transform());
    ASSERT_TRUE(table);
    Frame(kStep);
    EXPECT_EQ(table->go_Table->name(), "table1(Clone)");
    EXPECT_EQ(table->BG->sprite, table->bg_list[0]);
    EXPECT_FALSE(table->go_taini);
    EXPECT_EQ(table->tableBG->sprite->name, "tableBG2");
}

TEST_F(TableSkinTest, EdgesAndCornersComeFromTheTableItemAndTheClothFromTheChosenCloth) {
    player->NowTableID = 3;  // item 10202, Value "3,3,2"
    player->NowTainiID = 2;
    // The stage asks for table 5 while the player has 3 equipped, so edge_3 below shows that the
    // skin follows the player.
    ASSERT_TRUE(BuildStage(MakeStage({{0, -10, 0}}, StageType::Normal, 5)));
    TableSkin* skin = Skin();
    // With an empty list the loop below would check nothing and pass.
    ASSERT_FALSE(skin->wood.empty());
    for (const auto& r : skin->wood)
        EXPECT_EQ(MaterialName(r), "edge_3");
    for (const auto& r : skin->metal)
        EXPECT_EQ(MaterialName(r), "corner_3");
    EXPECT_EQ(MaterialName(skin->taini), "taini2");
    // The cushion rubber is a darker shade of the cloth.
    const engine::Color cloth = skin->taini->sharedMaterial()->color();
    const engine::Color rubber = skin->cushion[0]->sharedMaterial()->color();
    EXPECT_LT(rubber.b, cloth.b);
    EXPECT_NEAR(rubber.b / cloth.b, TableSkin::kCushionShade, 1e-4f);

    // While the dice window is open: the first skin.
    player->IsOpenGambling = true;
    // The open window overrides the equipped 3 and 2 set above. The same skin pointer still
    // serves, because this event keeps the model.
    EventMgr::Tigger(GameEvent::PO_SetTaini);
    EXPECT_EQ(MaterialName(skin->wood[0]), "edge_1");
    EXPECT_EQ(MaterialName(skin->metal[0]), "corner_1");
    EXPECT_EQ(MaterialName(skin->taini), "taini1");
    player->IsOpenGambling = false;

    // A table item with fewer than three parts leaves wood and metal alone.
    player->NowTableID = 99;
    test::LogCapture log;
    EventMgr::Tigger(GameEvent::PO_SetTaini);
    // edge_1 is left over from the dice window and is no fallback: item 99 changes no wood, while
    // the cloth goes back to the player's choice, 2.
    EXPECT_EQ(MaterialName(skin->wood[0]), "edge_1");
    EXPECT_EQ(MaterialName(skin->taini), "taini2");
}

TEST_F(TableSkinTest, AConstellationStageShowsItsClothOnceThenThePlayersOwn) {
    player->IsOpenSpecialStage = true;
    player->NowConstellationSatageID = 2;
    ASSERT_TRUE(BuildStage(MakeStage({{0, -10, 0}}, StageType::Constellation, 1)));
    const auto row = LocalData_Constellation::Instance().GetConstellationListConfig(2);
    ASSERT_TRUE(row);
    EXPECT_EQ(MaterialName(Skin()->taini), row->taini);
    // The build uses up the flag, which is why the next PO_SetTaini no longer picks the
    // constellation's cloth.
    EXPECT_FALSE(player->IsOpenSpecialStage);
    EventMgr::Tigger(GameEvent::PO_SetTaini);
    EXPECT_EQ(MaterialName(Skin()->taini), "taini1");
    // A constellation stage shows its own background.
    EXPECT_EQ(game->TableCtl->BG->sprite, game->TableCtl->bg_list[1]);
}

TEST_F(TableSkinTest, ObstaclesTakeTheTablesWoodAndFollowATableChange) {
    player->NowTableID = 2;
    auto stage = MakeStage({{0, -10, 0}});
    AddObstacle(*stage, ObstacleType::Cube, 3, 0);
    ASSERT_TRUE(BuildStage(stage));
    auto edge2 = engine::Resources::Load<engine::Material>("Material/Table/edge_2");
    auto edge4 = engine::Resources::Load<engine::Material>("Material/Table/edge_4");
    ASSERT_TRUE(edge2 && edge4);
    auto* crate = game->obstacleContainer->GetChild(0)
                      ->Find("Crate")
                      ->gameObject()
                      ->GetComponent<engine::MeshRenderer>();
    // The crate has its own material instance, named ObstacleWood and not after the table's edge,
    // so only the colour tells which edge it copied.
    EXPECT_EQ(crate->material()->color(), edge2->color());
    EXPECT_EQ(crate->material()->name(), "ObstacleWood (Instance)");

    // Equipping another table rebuilds the model first, then the obstacles copy from it.
    player->NowTableID = 4;
    EventMgr::Tigger(GameEvent::PO_SetTable);
    // Copying before the rebuild would have picked up edge_2 again from the outgoing model.
    EXPECT_EQ(crate->material()->color(), edge4->color());
}

TEST_F(TableSkinTest, TheRoomIsRebuiltWhenTheTableComesBackAndTheCameraFollowsResetGame) {
    ASSERT_TRUE(BuildStage(MakeStage({{0, -10, 0}})));
    TableCtl* table = game->TableCtl.Get();
    ASSERT_EQ(table->fieldContainer->childCount(), 1);
    EXPECT_EQ(table->fieldContainer->GetChild(0)->gameObject()->name(), "Field_1(Clone)");
    EXPECT_TRUE(table->camera_obj->activeSelf());

    table->gameObject()->SetActive(false);
    Frame(kStep);
    EXPECT_EQ(table->fieldContainer->childCount(), 0);

    // Both fields are set before Show because the returning table goes by them: field 3 for the
    // new room, ResetGame for a camera that stays off.
    player->NowFieldID = 3;
    player->ResetGame = true;
    table->Show();
    Frame(kStep);
    ASSERT_EQ(table->fieldContainer->childCount(), 1);
    EXPECT_EQ(table->fieldContainer->GetChild(0)->gameObject()->name(), "Field_3(Clone)");
    EXPECT_FALSE(table->camera_obj->activeSelf());
    EXPECT_EQ(table->GetBag(BagType::Bottom), table->bags[4].Get());
}

}  // namespace
