// A process killed with SIGKILL at random instants while the level chain saves: "LevelData.json" is
// always the old or the new chain, whole and readable, and never goes back to an older one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "map/config/LocalData_Node.h"
#include "map/model/nodes/NodesFactory.h"
#include "map/model/nodes/NodesModel.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/ProgressionTables.h"

namespace {

constexpr int kKills = 40;

class SaveKillTest : public test::GameTest {
  protected:
    test::TempAssetRoot root;
};

// Saves the chain again and again with a growing finish count on node "1"; runs until killed.
[[noreturn]] void SaveForever(NodesModel& model, int ready) {
    auto first = model.Find("1");
    for (int n = first->FinishedCount + 1; n < 10'000'000; ++n) {
        first->FinishedCount = n;
        model.Save();
        if (ready >= 0) {
            char byte = 1;
            (void)!::write(ready, &byte, 1);
            ::close(ready);
            ready = -1;
        }
    }
    ::_exit(0);
}

TEST_F(SaveKillTest, AKilledSaveLeavesTheOldOrTheNewFileWholeAndReadable) {
    test::ProgressionTables::Fixture().Put(root);
    LocalData_Node::Instance().Init();
    NodesModel model(NodesFactory::CreateLevelNodes(), nullptr, nullptr);
    model.SetActive("1", true);
    ASSERT_TRUE(model.Save());

    std::mt19937 random(20240501);
    std::uniform_int_distribution<int> delay(0, 4000);
    int last = 0, cutMidWrite = 0;
    test::LogCapture log;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveForever(model, pipe[1]);
        }
        ::close(pipe[1]);
        char byte = 0;
        ASSERT_EQ(::read(pipe[0], &byte, 1), 1);  // the child has saved once
        ::close(pipe[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        auto saved = NodesModel::LoadSaved();
        ASSERT_TRUE(saved) << "kill " << kill;
        ASSERT_EQ(saved->_nodes.size(), 35u);
        int count = saved->_nodes.front()->FinishedCount;
        EXPECT_GT(count, last) << "kill " << kill << ": the file went back";
        EXPECT_TRUE(saved->_nodes.front()->Active);
        last = count;
        // A write cut short leaves its temporary file beside the target; the target is untouched.
        for (const auto& entry : std::filesystem::directory_iterator(root.folder.Path())) {
            if (entry.path().filename().string().rfind(".LevelData.json.", 0) == 0) {
                ++cutMidWrite;
                std::filesystem::remove(entry.path());
            }
        }
        model.Find("1")->FinishedCount = count;  // the next run goes on from what was saved
    }
    std::printf("%d kills, %d cut a write short, the last file had finish count %d\n", kKills, cutMidWrite,
                last);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
