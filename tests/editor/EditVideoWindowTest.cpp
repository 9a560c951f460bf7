// The exported-replay editor over the preferences store: the stages listed, a stage's records and
// their JSON, deletions written back at once, and a key that does not read as records left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/video/EditVideoWindow.h"
#include "engine/json/JsonSerialize.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/HeadlessMatch.h"
#include "ui/UIMgr.h"

namespace {

// A record told apart by its power.
VideoData Record(int stageID, int power) {
    VideoData video;
    video.StageID = stageID;
    BoutOperate shot;
    shot.PowValue = power;
    shot.PowDire = {1, 0, 0};
    auto ball = std::make_shared<Ball>();
    ball->Point = {-8, 0, 0};
    shot.BallList.push_back(ball);
    video.BoutOperateList.push_back(shot);
    return video;
}

class EditVideoWindowTest : public test::HeadlessMatch {
  protected:
    static EditVideoWindow& Window() {
        return *dynamic_cast<EditVideoWindow*>(UIMgr::Instance()->editVideoWindow.Get());
    }
    static void Store(int stageID, const std::vector<VideoData>& list) {
        engine::PlayerPrefs::SetString(EditVideoWindow::Key(stageID), engine::ToJson(list));
    }
    void Open() {
        Window().Show(false);
        Frames(2);
    }
    static std::vector<std::string> StageRows() {
        std::vector<std::string> rows;
        for (const auto& slot : Window().stageSlotList)
            rows.push_back(slot->text_stage->text());
        return rows;
    }
    static EVW_VideoDataModal& Modal() { return *Window().videoDataModal; }
    static std::string Seen() { return Window().seeDataModal->input->text(); }
};

TEST_F(EditVideoWindowTest, WithNothingExportedTheListIsEmpty) {
    Open();
    EXPECT_TRUE(Window().stageSlotList.empty());
    EXPECT_EQ(Window().container->sizeDelta(), engine::Vector2(0, 0));
}

TEST_F(EditVideoWindowTest, DeletingRecordsWritesTheStoreBackAndAnUnreadableKeyIsLeftAlone) {
    const std::vector<VideoData> three = {Record(3, 10), Record(3, 20), Record(3, 30)};
    Store(3, three);
    Store(5, {Record(5, 50)});
    const std::string broken = R"({"not": "replays"})";
    engine::PlayerPrefs::SetString(EditVideoWindow::Key(7), broken);
    Store(201, {Record(201, 1)});
    Open();
    EXPECT_EQ(StageRows(), (std::vector<std::string>{"关卡3", "关卡5", "关卡7 (unreadable)"}));
    EXPECT_EQ(Window().container->sizeDelta(), engine::Vector2(0, 390));

    // The records of stage 3, one record's text and the stage's whole stored text.
    Window().stageSlotList[0]->OnBtn();
    Frames(2);
    ASSERT_EQ(Modal().slotList.size(), 3u);
    EXPECT_EQ(Modal().slotList[2]->text_name->text(), "视频3");
    EXPECT_EQ(Modal().container->sizeDelta(), engine::Vector2(0, 390));
    Modal().slotList[1]->OnBtn_SeeData();
    EXPECT_EQ(Seen(), engine::ToJson(three[1]));
    Modal().OnBtn_Export();
    EXPECT_EQ(Seen(), engine::PlayerPrefs::GetString(EditVideoWindow::Key(3)));

    // The second of three goes: the first and third stay, in order, and the modal closes.
    Modal().slotList[1]->OnBtn_Delete();
    RunSeconds(0.5);
    EXPECT_FALSE(Modal().gameObject()->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetString(EditVideoWindow::Key(3)),
              engine::ToJson(std::vector{three[0], three[2]}));
    Modal().Show(3);
    Frames(2);
    EXPECT_EQ(Modal().slotList.size(), 2u);
    Modal().Hide(false);

    // The only record of stage 5 goes with its row and its key.
    Modal().Show(5);
    Frames(2);
    Modal().slotList[0]->OnBtn_Delete();
    RunSeconds(0.5);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(EditVideoWindow::Key(5)));
    EXPECT_EQ(StageRows(), (std::vector<std::string>{"关卡3", "关卡7 (unreadable)"}));
    EXPECT_EQ(Window().container->sizeDelta(), engine::Vector2(0, 260));

    // The unreadable key opens nothing and keeps its text through it all and the next opening.
    Window().stageSlotList[1]->OnBtn();
    Frames(2);
    EXPECT_FALSE(Modal().gameObject()->activeSelf());
    Window().Hide(false);
    Frames(1);
    EXPECT_TRUE(Window().videoDataDict.empty());
    Open();
    EXPECT_EQ(StageRows(), (std::vector<std::string>{"关卡3", "关卡7 (unreadable)"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString(EditVideoWindow::Key(7)), broken);
}

}  // namespace
