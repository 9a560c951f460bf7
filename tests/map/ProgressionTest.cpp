// The progression model over small fixture tables: the level chain at start, stage and building wins
// through the facade, the saved files and their restoring.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/framework/GameMessages.h"
#include "data/GameProcessService.h"
#include "engine/core/GameObject.h"
#include "map/config/LocalData_Node.h"
#include "map/model/GameDataModel.h"
#include "map/model/buildings/BuildingDB.h"
#include "map/model/nodes/StageModeNodes.h"
#include "map/model/nodes/StageNode.h"
#include "map/model/nodes/TreasureNode.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/ProgressionTables.h"

namespace {

using Velmora::GameModule::GameManager;
using Velmora::GameModule::StandardNode;

// Hears the level chain and the buildings like the node map does, and any facade notification.
class Journal : public INodesListener, public IBuildingsListener {
  public:
    void OnNodeFinished(StandardNode& node) override { lines.push_back("finished " + node.UID); }
    void OnNodeActived(StandardNode& node) override { lines.push_back("actived " + node.UID); }
    void OnBuildingsFinished(StandardNode& node) override {
        lines.push_back("building finished " + node.UID);
    }
    void OnBuildingsActived(StandardNode& node) override { lines.push_back("building actived " + node.UID); }
    void OnBuildingsLevelup(StandardNode& node) override { lines.push_back("building level " + node.UID); }
    std::vector<std::string> lines;
};

// Registered after the model has started, it hears a notification once the model's own strategies
// have handled it. The body must hold a std::string, otherwise the any_cast throws.
class LateObserver : public Velmora::GameModule::GameObserver {
  public:
    LateObserver(std::vector<std::string>* lines) : GameObserver("LateObserver"), lines_(lines) {}
    std::vector<std::string> ListNotificationInterests() const override {
        return {GameMessages::NORMALSTAGEWIN, GameMessages::NODEFINISHED};
    }
    void HandleNotification(const Velmora::Interfaces::INotification& n) override {
        lines_->push_back("late " + n.Name() + " " + std::any_cast<std::string>(n.Body()));
    }

  private:
    // Not owned; the vector belongs to the test and must outlive the registration.
    std::vector<std::string>* lines_;
};

class ProgressionTest : public test::GameTest {
  protected:
    // The facade is shared by all tests, so the observer has to go before its pointer to a test's
    // local vector is used again. This also runs in tests that never registered it. The model is
    // destroyed here, while journal and root still exist.
    ~ProgressionTest() override {
        GameManager::GetInstance()->RemoveMediator("LateObserver");
        if (object) engine::DestroyImmediate(object);
    }

    // Writes the tables and wakes a model on them, as the main scene does.
    GameDataModel& Start() {
        tables.Put(root);
        LocalData_Node::Instance().Init();
        return Restart();
    }
    // A new run on the same data folder.
    GameDataModel& Restart() {
        // The old model goes first, so that Instance() can belong to the new one. References taken
        // from the earlier model are dead after this, and the journal is not attached to the new
        // one.
        if (object) engine::DestroyImmediate(object);
        object = engine::GameObject::Create("Canvas");
        auto* model = object->AddComponent<GameDataModel>();
        EXPECT_EQ(GameDataModel::Instance(), model);
        return *model;
    }
    // Called after Start(), so the activations of the start itself are not in the journal.
    void Listen(GameDataModel& model) {
        model._nodesModel->AddListener(&journal);
        model._buildingModel->AddListener(&journal);
    }
    // The std::string parameter turns a literal into the type that LateObserver casts the body to.
    static void Send(const std::string& name, const std::string& body) {
        GameManager::GetInstance()->SendNotification(name, body);
    }
    std::string Saved(const std::string& name) const {
        std::ifstream in(root.Saved(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::vector<std::string> ActiveUids(const NodesModel& model) {
        std::vector<std::string> uids;
        for (const auto& node : model.GetAcivedNodes(true))
            uids.push_back(node->UID);
        return uids;
    }

    test::TempAssetRoot root;
    test::ProgressionTables tables = test::ProgressionTables::Fixture();
    engine::GameObject* object = nullptr;
    Journal journal;
};

TEST_F(ProgressionTest, AFirstStartActivatesEveryTenthNodeAndWritesNothing) {
    test::LogCapture log;
    auto& model = Start();
    NodesModel& nodes = *model._nodesModel;
    EXPECT_EQ(nodes.Count(), 35);
    // In this chain of 35 nodes the start takes 1, 11 and 21, while 31 stays inactive.
    EXPECT_EQ(ActiveUids(nodes), (std::vector<std::string>{"1", "11", "21"}));
    // CurLevel is kept as text and holds the highest uid activated so far.
    EXPECT_EQ(nodes.CurLevel, "21");
    EXPECT_EQ(model._buildingModel->Count(), 2);
    EXPECT_TRUE(model._buildingModel->GetAcivedNodes(true).empty());
    // Start activations alone don't create a save file; the files appear with later changes.
    EXPECT_FALSE(std::filesystem::exists(root.Saved("LevelData.json")));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // The kinds of the table, their stage ids and, for treasure and boss nodes, the "NewLevels" arguments.
    EXPECT_EQ(nodes.FindNode<StageNode>("7")->StageID, 7);
    EXPECT_EQ(nodes.FindNode<StageNode>("7")->Icon, "Maps/Node/icon_7");
    EXPECT_EQ(nodes.FindNode<StageNode>("7")->FlipX, 1);
    auto treasure = nodes.FindNode<TreasureNode>("5");
    // ASSERT ends the test here, because the lines below dereference the pointer.
    ASSERT_TRUE(treasure);
    // typeid checks the exact class, so a node of a class derived from TreasureNode would fail.
    EXPECT_EQ(typeid(*treasure), typeid(TreasureNode));
    EXPECT_EQ(treasure->StageType(), StageType::Hero);
    EXPECT_EQ(treasure->StageID(), 3);
    EXPECT_EQ(treasure->TreasureID(), 7);
    auto boss = nodes.FindNode<BossNode>("6");
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->StageType(), StageType::Ring);
    EXPECT_EQ(boss->StageID(), 1);
    EXPECT_EQ(nodes.FindNode<rewardStageNode>("12")->StageID, 12);
    EXPECT_EQ(nodes.FindNode<AINode>("13")->StageID, 13);
    EXPECT_EQ(nodes.FindNode<NormalStarNode>("14")->StageID, 14);
}

TEST_F(ProgressionTest, AWinFinishesTheNodeThenActivatesTheNextNodesAndBuildingsAndBothFilesRoundTrip) {
    auto& model = Start();
    Listen(model);
    std::vector<std::string> late;
    // The registration has to follow Start(); the order of the entries in late depends on it.
    GameManager::GetInstance()->RegisterMediator(std::make_shared<LateObserver>(&late));
    NodesModel& nodes = *model._nodesModel;

    // Node 7 is not active yet: the win is logged and skipped, the later observers still hear it.
    test::LogCapture log;
    Send(GameMessages::NORMALSTAGEWIN, "7");
    EXPECT_EQ(nodes.Find("7")->FinishedCount, 0);
    EXPECT_TRUE(log.Contains("不能完成没有激活的节点 7"));
    // There is no NodeFinished entry, because a skipped win sends no follow-up notification.
    EXPECT_EQ(late, (std::vector<std::string>{"late NormalStageWin 7"}));
    late.clear();

    nodes.SetActive("7", true);
    // Drops the "actived 7" line of the manual activation, so that what remains comes from the
    // win.
    journal.lines.clear();
    Send(GameMessages::NORMALSTAGEWIN, "7");
    EXPECT_TRUE(nodes.IsFinished("7"));
    EXPECT_EQ(nodes.Find("7")->FinishedCount, 1);
    // The finish is reported before its effects: node 7 closes, then node 8 and building 2 open
    // because of it.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"finished 7", "actived 8", "building actived 2"}));
    // NodeFinished is sent while the win is still being handled, and it is delivered at once. The
    // late observer therefore gets the inner notification before the outer one that caused it.
    EXPECT_EQ(late, (std::vector<std::string>{"late NodeFinished 7", "late NormalStageWin 7"}));
    EXPECT_TRUE(nodes.IsActive("8"));
    // Uids are compared as numbers. As text "8" would rank above "21" and CurLevel would change
    // here.
    EXPECT_EQ(nodes.CurLevel, "21");
    EXPECT_TRUE(model._buildingModel->IsActive("2"));
    EXPECT_FALSE(model._buildingModel->Find("1")->GetActive());

    // A second win finishes it again and re-runs what hangs on it.
    journal.lines.clear();
    // Node 7 is still active after its first finish, so a repeated win counts again. Node 8 and
    // building 2 are reported once more although they are active already, so listeners must cope
    // with repeats.
    Send(GameMessages::NORMALSTAGEWIN, "7");
    EXPECT_EQ(nodes.Find("7")->FinishedCount, 2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"finished 7", "actived 8", "building actived 2"}));

    std::string levelData = Saved("LevelData.json");
    // rfind with position 0 tests for a prefix. A StageNode entry ends with IsAllCombo and has no
    // icon, which comes from the table on the next start.
    EXPECT_EQ(
        levelData.rfind("\xEF\xBB\xBF{\"CurLevel\":\"21\",\"_nodes\":[{\"$type\":\"StageNode\",\"UID\":\"1\","
                        "\"Active\":true,\"Finished\":false,\"FinishedCount\":0,\"StageID\":1,"
                        "\"IsAllCombo\":false}",
                        0),
        0u)
        << levelData;
    // The stage type, stage id and treasure id are left out of the file, because the table
    // supplies them again.
    EXPECT_NE(levelData.find(R"({"$type":"TreasureNode","UID":"5","Active":false,"Finished":false,)"
                             R"("FinishedCount":0,"CurStar":0})"),
              std::string::npos);
    EXPECT_NE(levelData.find(R"(],"Count":35})"), std::string::npos);
    EXPECT_EQ(
        Saved("BuildingData.json"),
        "\xEF\xBB\xBF{\"_nodes\":[{\"$type\":\"BuildingNode\",\"UID\":\"1\",\"Active\":false,\"Finished\":"
        "false,"
        "\"FinishedCount\":0,\"CurLevel\":1,\"FailedCount\":0},{\"$type\":\"BuildingNode\",\"UID\":\"2\","
        "\"Active\":true,\"Finished\":false,\"FinishedCount\":0,\"CurLevel\":1,\"FailedCount\":0}],"
        "\"Count\":2}\n");

    // Saved members the node map changes in memory reach the file with the next change.
    nodes.FindNode<StageNode>("7")->IsAllCombo = true;
    nodes.FindNode<TreasureNode>("5")->CurStar = 2;
    // No building change follows the Levelup calls, so FailedCount has to be set before them to
    // get into BuildingData.json.
    model._buildingModel->FindBuilding("2")->FailedCount = 4;
    model._buildingModel->Levelup("2", 3);
    model._buildingModel->Levelup("2", 3);  // the same level: nobody hears it
    // This change writes the level file and carries IsAllCombo and CurStar along. As 30 is above
    // 21, it raises CurLevel too.
    nodes.SetActive("30", true);
    EXPECT_EQ(nodes.CurLevel, "30");
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "building level 2"), 1);

    // model and nodes must not be used below this line, since Restart() destroys the component
    // they refer to.
    auto& again = Restart();
    NodesModel& restored = *again._nodesModel;
    EXPECT_EQ(restored.CurLevel, "30");
    // The order is that of the chain and not of activation: 7 and 8 were opened after 21 but come
    // before 11.
    EXPECT_EQ(ActiveUids(restored), (std::vector<std::string>{"1", "7", "8", "11", "21", "30"}));
    EXPECT_EQ(restored.Find("7")->FinishedCount, 2);
    EXPECT_TRUE(restored.IsFinished("7"));
    EXPECT_TRUE(restored.FindNode<StageNode>("7")->IsAllCombo);
    EXPECT_EQ(restored.FindNode<StageNode>("7")->Icon, "Maps/Node/icon_7");
    EXPECT_EQ(restored.FindNode<TreasureNode>("5")->CurStar, 2);
    EXPECT_EQ(restored.FindNode<TreasureNode>("5")->StageID(), 3);
    auto building = again._buildingModel->FindBuilding("2");
    EXPECT_TRUE(building->Active);
    EXPECT_EQ(building->CurLevel, 3);
    EXPECT_EQ(building->FailedCount, 4);
    EXPECT_EQ(building->IconNames(), (std::vector<std::string>{"b2_1", "b2_2", "b2_3"}));
    // A newly made BuildingDB shows the level of the restored building, and an unknown uid such as
    // 9 gives an empty result.
    EXPECT_EQ(BuildingDB().Get("2")->CurLevel, 3);
    EXPECT_EQ(BuildingDB().GetAll().size(), 2u);
    EXPECT_FALSE(BuildingDB().Get("9"));

    // The live values of the title conditions come from the restored models.
    GameProcessService process;
    // The result is the restored CurLevel "30" as a number.
    EXPECT_EQ(process.ProcessData(GameProcessService::NormalStageWin, 0), 30);
    // The second argument is a node uid: 7 has IsAllCombo set and gives 1, 14 was never changed
    // and gives 0.
    EXPECT_EQ(process.ProcessData(GameProcessService::NormalStagePrefect, 7), 1);
    EXPECT_EQ(process.ProcessData(GameProcessService::NormalStagePrefect, 14), 0);
    EXPECT_EQ(process.ProcessData(GameProcessService::PlayerLevel, 0), 1);
    // Raised from 2 to 3 in memory without any save, which shows that the service reads the live
    // node.
    restored.FindNode<TreasureNode>("5")->CurStar = 3;
    EXPECT_EQ(process.ProcessData(GameProcessService::TreasureNodeThreeStar, 5), 1);
}

TEST_F(ProgressionTest, BuildingWinsActivateOnlyTheirTypeTwoRowsAndFinishTheirBuildings) {
    auto& model = Start();
    Listen(model);
    NodesModel& nodes = *model._nodesModel;
    test::LogCapture log;

    // Node and building uids overlap, so the notification name decides which rows apply. A
    // finished node 3 must not open what a win at building 3 opens.
    Send(GameMessages::NODEFINISHED, "3");  // a node finish with the building's uid
    EXPECT_FALSE(nodes.IsActive("9"));
    Send(GameMessages::BUILDINGKICKWIN, "3");
    EXPECT_TRUE(nodes.IsActive("9"));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"actived 9"}));
    EXPECT_TRUE(log.Contains("收到踢馆胜利 3"));
    // The tables hold just buildings 1 and 2, so the win opens node 9 but finds no building to
    // finish.
    EXPECT_TRUE(log.Contains("没有需要完成的建筑 3"));

    // Building 2 is finished by its own win once it is active.
    journal.lines.clear();
    // Building 2 is still inactive, so this win changes nothing and leaves no line in the journal.
    Send(GameMessages::BUILDINGKICKWIN, "2");
    EXPECT_FALSE(model._buildingModel->IsFinished("2"));
    model._buildingModel->SetActive("2", true);
    Send(GameMessages::BUILDINGKICKWIN, "2");
    EXPECT_TRUE(model._buildingModel->IsFinished("2"));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"building actived 2", "building finished 2"}));
}

TEST_F(ProgressionTest, TwoFinishRowsOfOneStageFinishBothNodesInFileOrder) {
    auto& model = Start();
    Listen(model);
    // Both nodes must be active, since a win skips inactive ones; stage 20 has a finish row for
    // each of them.
    model._nodesModel->SetActive("20", true);
    model._nodesModel->SetActive("22", true);
    journal.lines.clear();
    Send(GameMessages::REWARDSTAGEWIN, "20");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"finished 20", "finished 22"}));
}

TEST_F(ProgressionTest, SavedNodesTheTablesNoLongerHoldAreSkippedAndTheRestIsRestored) {
    // The saves must be in place before Start(), which restores them. Of the four nodes, 99 is not
    // in the table, 7 has another kind there, 9 has a type name that is no node kind, and 8 fits.
    root.PutSaved(
        "LevelData.json",
        R"({"CurLevel":"12","_nodes":[)"
        R"({"$type":"StageNode","UID":"99","Active":true,"Finished":true,"FinishedCount":3},)"
        R"({"$type":"TreasureNode","UID":"7","Active":true},)"
        R"({"$type":"System.Diagnostics.Process, System","UID":"9","Active":true},)"
        R"({"$type":"StageNode","UID":"8","Active":true,"Finished":true,"FinishedCount":1,"IsAllCombo":true}],)"
        R"("Count":4})");
    // This text has no "Count" and the entry of building 1 lacks several members, yet its level is
    // restored.
    root.PutSaved("BuildingData.json", R"({"_nodes":[{"$type":"BuildingNode","UID":"7","Active":true},)"
                                       R"({"$type":"BuildingNode","UID":"1","Active":true,"CurLevel":2}]})");
    test::LogCapture log;
    auto& model = Start();
    NodesModel& nodes = *model._nodesModel;
    EXPECT_TRUE(log.Contains("LevelData.json: saved node 99 is not in the table any more; skipped"));
    EXPECT_TRUE(log.Contains("LevelData.json: saved node 7 is a TreasureNode"));
    EXPECT_TRUE(log.Contains("System.Diagnostics.Process"));
    EXPECT_TRUE(log.Contains("BuildingData.json: saved node 7 is not in the table any more; skipped"));
    EXPECT_FALSE(nodes.IsActive("7"));
    EXPECT_FALSE(nodes.IsActive("9"));
    EXPECT_TRUE(nodes.IsFinished("8"));
    EXPECT_TRUE(nodes.FindNode<StageNode>("8")->IsAllCombo);
    // The saved value is 12, but the model ends on 21, the same as after a first start.
    EXPECT_EQ(nodes.CurLevel, "21");
    EXPECT_EQ(model._buildingModel->FindBuilding("1")->CurLevel, 2);
}

TEST_F(ProgressionTest, TableFaultsAreLoggedAndLeaveTheRestOfTheChain) {
    // 35 rows less number 21 leave 34. Row 40 has an unknown type and row 36 repeats uid 5, so
    // neither adds a node.
    tables.levels.erase(21);
    tables.levels[40] = test::ProgressionTables::LevelRow(40, 9);
    tables.levels[36] = test::ProgressionTables::LevelRow(5, 1);  // uid 5 again
    tables.buildings.push_back(R"({"id":"3","type":3,"args":3,"iconName":"b3_1","cost":300})");
    test::LogCapture log;
    auto& model = Start();
    EXPECT_EQ(model._nodesModel->Count(), 34);
    EXPECT_EQ(ActiveUids(*model._nodesModel), (std::vector<std::string>{"1", "11"}));
    EXPECT_TRUE(log.Contains("Json/Map/Levels: no node 21 to activate at start; skipped"));
    EXPECT_TRUE(log.Contains("没有匹配的节点类型 key :40type :9"));
    EXPECT_TRUE(log.Contains("没有匹配的节点类型 key :3type :3"));
    EXPECT_TRUE(log.Contains("Json/Map/Levels: uid 5 occurs again"));
    // One error per fault: the missing start node, the two unknown types and the repeated uid.
    // None of them stops the loading, so nodes 1 and 11 still open.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
    EXPECT_EQ(model._buildingModel->Count(), 2);
}

TEST_F(ProgressionTest, AShortChainActivatesOnlyItsFirstNodeAndCurLevelNeverFalls) {
    // Nine nodes remain, uids 1 to 9, so there is no 11 or 21 to open at the start.
    for (int uid = 10; uid <= 35; ++uid)
        tables.levels.erase(uid);
    auto& model = Start();
    NodesModel& nodes = *model._nodesModel;
    EXPECT_EQ(ActiveUids(nodes), (std::vector<std::string>{"1"}));
    nodes.SetActive("5", true);
    EXPECT_EQ(nodes.CurLevel, "5");
    // Node 3 opens behind node 5, and CurLevel stays on the higher uid.
    nodes.SetActive("3", true);
    EXPECT_EQ(nodes.CurLevel, "5");

    // FinishNode only finishes an active, unfinished node; FinishNextNode takes the first ones in order.
    nodes.FinishNode("2");
    EXPECT_FALSE(nodes.IsFinished("2"));
    nodes.FinishNode("3");
    // The second call finds node 3 finished and does nothing, unlike a repeated stage win, which
    // raises the count again.
    nodes.FinishNode("3");
    EXPECT_EQ(nodes.Find("3")->FinishedCount, 1);
    nodes.FinishNextNode(0);
    EXPECT_FALSE(nodes.IsFinished("1"));
    // Finishes 1 and then 2, although 2 was not active when FinishNode("2") was tried above. Node
    // 3 is finished already and is not touched. Node 5 is active but unfinished, so its successor
    // 6 stays closed.
    nodes.FinishNextNode(2);
    EXPECT_TRUE(nodes.IsActive("2"));
    EXPECT_TRUE(nodes.IsActive("4"));
    EXPECT_FALSE(nodes.IsActive("6"));
    EXPECT_TRUE(nodes.IsFinished("1"));
    EXPECT_TRUE(nodes.IsFinished("2"));
    EXPECT_FALSE(nodes.IsFinished("4"));
}

TEST_F(ProgressionTest, ADestroyedModelLetsGoOfItsStrategiesAndLiveValues) {
    Start();
    auto facade = GameManager::GetInstance();
    // Without this check the absence tested after the destruction would prove nothing, because the
    // strategy might never have been registered.
    EXPECT_TRUE(facade->view->HasMediator("NodeActiveStrategy"));
    engine::DestroyImmediate(object);
    // Keeps the destructor of the fixture from destroying the object a second time.
    object = nullptr;
    for (const char* name :
         {"NodeActiveStrategy", "NodeFinishStrategy", "BuildingUnlockStrategy", "BuildingFinishStrategy"})
        EXPECT_FALSE(facade->view->HasMediator(name)) << name;
    EXPECT_EQ(GameDataModel::Instance(), nullptr);
    test::LogCapture log;
    // With no model alive the service answers 0 and logs the reason, so a caller gets a plain
    // value and not a failure.
    EXPECT_EQ(GameProcessService().ProcessData(GameProcessService::PlayerLevel, 0), 0);
    EXPECT_TRUE(log.Contains("the player model is not available"));
    Send(GameMessages::NORMALSTAGEWIN, "7");  // nobody listens any more
}

}  // namespace
