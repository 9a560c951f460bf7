// The stage editor's ball templates on a temporary data folder: new ids, saving the records'
// object balls, the tip without a selection, and dropping a template onto the open stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/io/SaveHelper.h"
#include "data/io/SavedFiles.h"
#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "match/GameCtl.h"
#include "stages/config/StageLoader.h"
#include "support/HeadlessMatch.h"
#include "table/balls/BallCtlBase.h"
#include "ui/UIMgr.h"

namespace {

using Templates = std::vector<BallTemplate>;

// Runs the stage editor's template windows against real saved files in a headless match. Tests get
// the editor on first use, mostly open stage 9001, click buttons by invoking their onClick, then
// read the template file or the saved stage back. The selected template id on the editor links the
// list, the save button and the add button, so an item has to be clicked, or the id set, before
// saving or adding touches a template. PictureEditor replaces the picture step with a record of
// the requested names, so a save can be checked without drawing.
class PictureEditor : public StageEditor {
  public:
    std::vector<std::string> pictures;
    void TakePicture(const std::string& fileName) override { pictures.push_back(fileName); }
};

class BallTemplates : public test::HeadlessMatch {
  protected:
    PictureEditor& Editor() {
        // The editor is made on the first call, so a test that writes its template file first has
        // that file in place before the editor exists.
        if (!editor) {
            editor = engine::GameObject::Create("StageEditor")->AddComponent<PictureEditor>();
            editor->BuildWindows(UIMgr::Instance()->transform());
        }
        return *editor;
    }
    // Stage 9001 of type 10 with the cue ball (id 0), ball 3 (id 1) and ball 4 (id 2), opened.
    void Open() {
        PutStages(StageType::Normal,
                  {MakeStage(9001, StageType::Normal, {{0, 0, -1}, {3, 1.25f, -0.5f}, {4, -5, 2}})});
        // Entering the mode takes no stage argument, so the stored stage, the type and the id must
        // all be in place before SetMode.
        Editor().curStageType = StageType::Normal;
        Editor().stageID = 9001;
        Editor().SetMode(StageEditor::EditorMode::EDITORMODE);
        ASSERT_EQ(Editor().GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
        Frames(2);
    }
    static std::shared_ptr<Ball> MakeBall(int id, int number, float x, float z) {
        auto ball = std::make_shared<Ball>();
        ball->ID = id;
        ball->Number = number;
        ball->Point = {x, 0, z};
        return ball;
    }
    static void Write(const Templates& list) {
        ASSERT_TRUE(SaveHelper<Templates>().SaveToJsonFile(list, BallTemplate::kFileName));
    }
    // When nothing can be loaded this gives an empty list, so a test that must know whether the
    // file exists asks isExist as well.
    static Templates Read() { return StageEditor::LoadTemplates().value_or(Templates{}); }
    BallTemplateListComponent& List() { return *Editor().ballTemplateListComponent; }
    // The list's "new" item.
    void ClickNew() { List().templates.back()->button->onClick.Invoke(); }
    PictureEditor* editor = nullptr;
};

TEST_F(BallTemplates, WithoutAFileEveryNewIsOneAndSavingWritesTheObjectBallsAndAPicture) {
    Open();
    Editor()._btnOpenBallTemplateList->onClick.Invoke();
    ClickNew();
    ClickNew();
    // Neither click writes the file, so the second finds no saved id either and gives 1 again.
    EXPECT_EQ(List().Labels(), (std::vector<std::string>{"1", "1", "new"}));
    EXPECT_TRUE(Read().empty());

    // Nothing is selected yet: the tip, and no file.
    Editor()._btnSaveBallTemplate->onClick.Invoke();
    Editor()._btnAddBallTemplateToTable->onClick.Invoke();
    // Each of the two buttons shows the tip once.
    EXPECT_EQ(std::ranges::count(Toasts(), std::string(StageEditor::kNoTemplateTip)), 2);
    EXPECT_FALSE(SaveHelper<Templates>().isExist(BallTemplate::kFileName));

    List().templates[0]->button->onClick.Invoke();
    EXPECT_EQ(Editor().selectedBallTemplateID, 1);
    // Selection goes by template id and not by list position, so both unsaved items with id 1
    // light up.
    EXPECT_TRUE(List().templates[0]->IsSelected());
    EXPECT_TRUE(List().templates[1]->IsSelected());  // the same id
    EXPECT_FALSE(List().templates[2]->IsSelected());
    Editor()._btnSaveBallTemplate->onClick.Invoke();
    const Templates saved = Read();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].templateID, 1);
    std::vector<int> numbers;
    for (const auto& ball : saved[0].ballList)
        numbers.push_back(ball->Number);
    EXPECT_EQ(numbers, (std::vector<int>{3, 4}));  // no cue ball
    // The name is passed on without an extension, while the list looks for its picture under the
    // same name with .png added.
    EXPECT_EQ(Editor().pictures, (std::vector<std::string>{SavedFiles::DataFolderText() + "/BallTemplate1"}));
    EXPECT_EQ(Editor().selectedBallTemplateID, 1);
}

TEST_F(BallTemplates, NewTakesTheLargestSavedIdPlusOneOnceAndShowsSavedPictures) {
    // A picture beside template 4: its header is all the list reads.
    {
        std::filesystem::create_directories(SavedFiles::DataFolderText());
        // Binary mode keeps the line-end bytes in the header unchanged on every platform.
        std::ofstream png(SavedFiles::DataFolderText() + "/BallTemplate4.png", std::ios::binary);
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                        'I',  'H', 'D', 'R', 0,    0,    1,    0,    0, 0, 0, 128};
        // The stream closes at the end of this block, so the bytes are on disk before the list
        // looks for the picture.
        png.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    // The pair {1, 4} tells the rules apart: the largest id plus one is 5, while the count plus
    // one would be 3 and the lowest free id 2.
    const std::pair<std::vector<int>, std::string> cases[] = {{{1, 2}, "3"}, {{1, 4}, "5"}};
    for (const auto& [ids, next] : cases) {
        Templates list;
        for (int id : ids)
            list.push_back({id, {MakeBall(1, 5, 2, 2)}});
        Write(list);
        Editor().OpenBallTemplateListWindow();
        ClickNew();
        ClickNew();
        const auto labels = List().Labels();
        // Two saved items, one new one and "new" make four, so the second click added nothing.
        // Here an unsaved template is offered once, unlike in the test without a file.
        ASSERT_EQ(labels.size(), 4u) << next;
        EXPECT_EQ(labels[2], next);
        EXPECT_EQ(labels[3], "new");
        List().closeBtn->onClick.Invoke();
        // Closing the list drops its callback, so each opening has to set it again.
        EXPECT_FALSE(List().onNewClick);
    }
    Editor().OpenBallTemplateListWindow();
    // The file still holds the last case, ids 1 and 4, so item 0 has no picture, item 1 is the one
    // with the png, and the third is "new".
    ASSERT_EQ(List().templates.size(), 3u);
    EXPECT_FALSE(List().templates[0]->preview->gameObject()->activeSelf());
    ASSERT_TRUE(List().templates[1]->preview->gameObject()->activeSelf());
    EXPECT_EQ(List().templates[1]->preview->sprite()->width, 256);
    EXPECT_EQ(List().templates[1]->preview->sprite()->height, 128);
}

TEST_F(BallTemplates, SavingAgainReplacesOnlyThatTemplatesBalls) {
    Write({{1, {MakeBall(1, 5, 2, 2)}}, {2, {MakeBall(1, 6, 3, 3)}}});
    Open();
    // Setting the id takes the place of a click, so this test needs no list window.
    Editor().selectedBallTemplateID = 2;
    Editor().SaveSelectedTemplate();
    const Templates saved = Read();
    ASSERT_EQ(saved.size(), 2u);
    ASSERT_EQ(saved[0].ballList.size(), 1u);
    EXPECT_EQ(saved[0].ballList[0]->Number, 5);
    // Ball 6 is gone and the stage's balls 3 and 4 stand in its place, so saving replaces the
    // balls and does not append to them.
    ASSERT_EQ(saved[1].ballList.size(), 2u);
    EXPECT_EQ(saved[1].ballList[0]->Number, 3);
    EXPECT_EQ(saved[1].ballList[1]->Number, 4);
}

TEST_F(BallTemplates, AddedBallsTakeNewIdsAndAreOnTheTableAndInTheSavedStage) {
    // Ids 1 and 2 are taken on the stage by balls 3 and 4.
    Write({{1, {MakeBall(1, 7, 6, 4), MakeBall(2, 9, -8, -4)}}});
    Open();
    Editor().OpenBallTemplateListWindow();
    List().templates[0]->button->onClick.Invoke();
    Editor()._btnAddBallTemplateToTable->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(Editor().selectedBallTemplateID, -1);
    EXPECT_FALSE(List().gameObject()->activeSelf());
    // Three balls from the stage and two from the template. The template's own ids 1 and 2 would
    // clash, so its balls continue after the stage's largest id, 2, and become 3 and 4.
    ASSERT_EQ(Editor().editorBallManager.ballsInfo.size(), 5u);
    EXPECT_EQ(Editor().editorBallManager.GetBallInfo(3)->number, 7);
    EXPECT_EQ(Editor().editorBallManager.GetBallInfo(4)->number, 9);
    ASSERT_NE(BallNumbered(7), nullptr);
    EXPECT_NEAR(BallNumbered(7)->transform()->position().x, 6, 1e-4);
    ASSERT_NE(BallNumbered(9), nullptr);
    EXPECT_NEAR(BallNumbered(9)->transform()->position().z, -4, 1e-4);
    ASSERT_NE(BallNumbered(3), nullptr);

    // The editor is left first and the stage then loaded from its data, so the ids are checked as
    // stored and not as held in the editor's records.
    Editor().ExitEditorMode();
    Frames(2);
    auto saved = StageLoader().LoadStagesFromData(StageType::Normal);
    ASSERT_TRUE(saved.has_value());
    auto stage = StageLoader::GetStage(*saved, 9001);
    ASSERT_NE(stage, nullptr);
    std::vector<std::pair<int, int>> balls;
    for (const auto& ball : *stage->BallList)
        balls.emplace_back(ball->ID, ball->Number);
    EXPECT_EQ(balls, (std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {2, 4}, {3, 7}, {4, 9}}));
}

}  // namespace
