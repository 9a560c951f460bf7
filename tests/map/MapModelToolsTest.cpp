// The small classes around the level chain: the per-node record file, the tutorial's level lookups,
// the unlock animation hook and the choice lists of the first-run set-up.
#include <gtest/gtest.h>

#include "data/UserDataMgr.h"
#include "data/UserDataTools.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "map/model/ListDataModel.h"
#include "map/model/nodes/LevelTools.h"
#include "map/model/nodes/NodeTools.h"
#include "map/model/nodes/NodeUnlock.h"
#include "stages/config/StageInPlay.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// The temporary folder takes the record file that NodeTools writes, so a test starts without a
// stored record.
class MapModelTools : public test::GameTest {
  protected:
    test::TempDataFolder folder;
};

TEST_F(MapModelTools, SaveNodeDataWritesAnEmptyRecordOnlyWhenNoneIsStored) {
    auto path = folder.File("Datas/UserNodeDataPath.json");
    NodeTools::Instance().SaveNodeData();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(NodeTools::Instance().userGuideData);
    EXPECT_TRUE(NodeTools::Instance().GetUserGuideData()->userGuideDataItems.empty());

    UserNodeData stored;
    stored.userGuideDataItems.push_back({3, 80, NodeFinishState::TwoStar});
    NodeTools::Instance().SaveUserGuideData(stored);
    auto before = std::filesystem::last_write_time(path);
    // Setting the file's time back an hour makes a rewrite visible even when both saves fall
    // within the same clock tick. The unchanged time afterwards shows that SaveNodeData left the
    // stored file alone.
    std::filesystem::last_write_time(path, before - std::chrono::hours(1));
    NodeTools::Instance().SaveNodeData();
    EXPECT_EQ(std::filesystem::last_write_time(path), before - std::chrono::hours(1));
    ASSERT_EQ(NodeTools::Instance().userGuideData->userGuideDataItems.size(), 1u);
    EXPECT_EQ(NodeTools::Instance().userGuideData->userGuideDataItems[0].state, NodeFinishState::TwoStar);
}

TEST_F(MapModelTools, LevelLookupsReadThePlayedNodeAndTheProgress) {
    std::string nodeID;
    // The lambda captures nodeID by reference, so each assignment in the loop is seen without
    // installing it again. The whole text has to be a number: "12" gives 12, while the empty text,
    // "x1" and "3a" give -1.
    StageInPlay::Install([&] { return StageInPlayInfo{nullptr, nodeID}; });
    for (auto [text, level] :
         std::vector<std::pair<std::string, int>>{{"", -1}, {"12", 12}, {"x1", -1}, {"3a", -1}}) {
        nodeID = text;
        EXPECT_EQ(LevelTools::Instance().GetCurrentOpenLevel(), level) << text;
    }
    // Takes the lambda out before nodeID goes out of scope, since it would otherwise refer to a
    // dead local.
    StageInPlay::Install({});
    EXPECT_EQ(LevelTools::Instance().GetCurrentMaxLevel(), 1);
    auto player = std::make_shared<PlayerData>();
    player->NormalStageProgress = 6;
    UserDataMgr::SetPlayerData(player);
    // The highest open level is one past the progress, so 6 gives 7.
    EXPECT_EQ(LevelTools::Instance().GetCurrentMaxLevel(), 7);
}

TEST_F(MapModelTools, EnteringTheUnlockStateClearsTheLockFlag) {
    auto controller = std::make_shared<engine::AnimatorController>("node");
    controller->AddParameter("lock", engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("open", engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Locked", 1.0f, true);
    controller->AddState("Unlock", 0.5f).AddBehaviour<NodeUnlock>();
    controller->AddTransition("Locked", "Unlock").If("open");
    auto* animator = engine::GameObject::Create("node")->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    animator->SetBool("lock", true);
    // These frames pass in the Locked state and leave the flag set, which ties the later change to
    // entering Unlock and not to the animator merely running.
    Frames(2, 0.1);
    EXPECT_TRUE(animator->GetBool("lock"));
    animator->SetTrigger("open");
    Frame(0.1);
    EXPECT_FALSE(animator->GetBool("lock"));
}

// Records the calls in order. SetData notes the choice as it stands at that moment, which shows
// when the model made the call.
class ChoiceView : public IListListener {
  public:
    void OnItemSelected(int id) override { lines.push_back("selected " + std::to_string(id)); }
    void SetData(ListDataModel& model) override { lines.push_back("data " + std::to_string(model.CurID)); }
    std::vector<std::string> lines;
};

TEST(ListDataModel, AChoiceIsToldOnceToEveryViewInOrder) {
    ListDataModel model(ListDataModel::DataType::CUE, {4, 7, 9});
    EXPECT_EQ(model.CurID, -1);
    EXPECT_EQ(model.GetIndex(7), 1);
    EXPECT_EQ(model.GetIndex(5), -1);
    auto copy = model.DataList();
    copy[0] = 100;
    EXPECT_EQ(model.DataList(), (std::vector<int>{4, 7, 9}));

    ChoiceView first, second;
    std::vector<std::string> order;
    model.AddListener(&first);
    model.AddListener(&second);
    // Select takes a position, not an id: 2 picks the third entry, 9. Adding a view had already
    // sent it the data with -1, and the repeated Select sends nothing, so each view ends with two
    // lines.
    model.Select(2);
    model.Select(2);
    EXPECT_EQ(model.CurID, 9);
    EXPECT_EQ(first.lines, (std::vector<std::string>{"data -1", "selected 9"}));
    EXPECT_EQ(second.lines, (std::vector<std::string>{"data -1", "selected 9"}));

    test::LogCapture log;
    // Position 3 is one past the end of the three entries; the earlier choice stays and one error
    // is logged.
    model.Select(3);
    EXPECT_EQ(model.CurID, 9);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

    model.ClearAllListener();
    model.Select(0);
    // The views were removed before this last choice, so the line count stays at two.
    EXPECT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(model.AvatarType, ListDataModel::DataType::CUE);
}

}  // namespace
