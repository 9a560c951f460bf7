// The first-run set-up wizard in its own scene, with the configuration and the saved state loaded as
// start-up loads them: the three steps keep their picks, and "done" initialises the player record
// and loads the main scene. The look test draws the steps under Xvfb ("wizard_*.png").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "data/PlayerData.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/SdkWrappers.h"
#include "support/GameFixture.h"
#include "support/LookFixture.h"
#include "support/TempDataFolder.h"
#include "ui/Loading.h"
#include "ui/MainMgr.h"
#include "ui/SceneNames.h"
#include "ui/wizard/AvatarCtrl.h"

namespace {

using Period = PeriodModel::SelectPeriod;

// Notes what a text shows in every frame that draws it, once per change.
class TextProbe : public engine::Behaviour {
  public:
    // The text goes away with its scene; the Ref then turns false and the probe stops reading it.
    engine::Ref<engine::ui::Text> text;
    // Belongs to the test, so it outlives the scene. It has to be set before the probe's first
    // frame, since it is used without a null check.
    std::vector<std::string>* shown = nullptr;
    void LateUpdate() override {
        // The starting "0%" is left out, so the first entry is the first step that was really
        // counted.
        if (!text || !text->gameObject()->activeInHierarchy() || text->text() == "0%") return;
        // Emptiness is tested first because back() on an empty vector is undefined.
        if (shown->empty() || shown->back() != text->text()) shown->push_back(text->text());
    }
};

// Runs the real wizard scene and gives the tests short names for picking, moving between steps and
// reading what is shown.
class WizardTest : public test::GameTest {
  protected:
    WizardTest() {
        // The game's parts, the SDK wrappers and the local data have to be in place before the
        // scene loads, because the wizard reads them as it starts. The two frames let it finish
        // starting.
        ComposeGame();
        CreateSdkWrappers();
        MainMgr::InitLocalData();
        Loading::isInit = true;
        engine::SceneManager::LoadScene(kAvatarSceneName);
        Frames(2);
    }
    // The flag is static and would otherwise stay raised for the next test.
    ~WizardTest() override { Loading::isInit = false; }

    // Looked up anew on each call, so no pointer is kept across a scene change. Use it only while
    // the wizard's scene is loaded.
    AvatarCtrl& Wizard() const {
        auto* wizard = engine::GameObject::Find("AvatarCtrl")->GetComponent<AvatarCtrl>();
        EXPECT_NE(wizard, nullptr);
        return *wizard;
    }
    // This is the list's own container, and its size changes with the step: five tables, then six
    // cues.
    std::vector<engine::Ref<AvatarItemCtrl>>& Items() const { return Wizard().avatarListCtrl->_itemList; }
    // Taps the icon at that position, as a finger would.
    void Pick(int index) {
        // The click handler is invoked directly, without a hit test, so the icon need not be in
        // view. The index must be within the current list.
        Items()[static_cast<size_t>(index)]->iconButton->onClick.Invoke();
        Frame();
    }
    // Returns all lit positions in rising order, so that none or several at once would show up in
    // a comparison.
    std::vector<int> OnItems() const {
        std::vector<int> on;
        for (size_t i = 0; i < Items().size(); ++i)
            if (Items()[i]->IsToggleOn()) on.push_back(static_cast<int>(i));
        return on;
    }
    // Which of previous, next and done are shown.
    std::string Buttons() const {
        // The names come in a fixed order, each with a space after it, so previous and done
        // together read "pre done ".
        PeriodCtrl& bar = *Wizard().periodCtrl;
        std::string shown;
        if (bar.preButton->gameObject()->activeSelf()) shown += "pre ";
        if (bar.nextButton->gameObject()->activeSelf()) shown += "next ";
        if (bar.doneButton->gameObject()->activeSelf()) shown += "done ";
        return shown;
    }
    // The model shown by the holder of a kind ("" for none).
    std::string Shown(int kind) const {
        // The kinds follow the steps: 0 holds the table, 1 the cue and 2 the room.
        engine::Transform* holder = Wizard().model3dCtrl->_modelList[static_cast<size_t>(kind)]->transform();
        return holder->childCount() ? holder->GetChild(0)->gameObject()->name() : "";
    }
    // Goes straight to the handler, so a hidden button would not stop it; the tests pick something
    // first, as a player has to.
    void Next() {
        Wizard().periodCtrl->nextButton->onClick.Invoke();
        Frame();
    }
    void Previous() {
        Wizard().periodCtrl->preButton->onClick.Invoke();
        Frame();
    }

    // Members are constructed before the constructor's body runs, so the folder exists by the time
    // the local data is loaded.
    test::TempDataFolder folder;
};

TEST_F(WizardTest, TheTableStepStartsWithNothingPicked) {
    EXPECT_EQ(Wizard().Model()->CurPeriod(), Period::TABLE);
    EXPECT_EQ(Items().size(), 5u);
    EXPECT_TRUE(OnItems().empty());
    // Not even next is offered until something is picked.
    EXPECT_EQ(Buttons(), "");
    EXPECT_EQ(Wizard().avatarListCtrl->titleTxt->text(), "TABLE");
    const auto& markers = Wizard().periodCtrl->_periodImages;
    // The marker of the current step is drawn at twice the size of the others.
    EXPECT_FLOAT_EQ(markers[0]->transform()->localScale().x, 2);
    EXPECT_FLOAT_EQ(markers[1]->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(markers[2]->transform()->localScale().x, 1);
}

TEST_F(WizardTest, PicksShowTheirModelAndSurviveGoingBackAndForth) {
    Pick(2);
    EXPECT_EQ(OnItems(), std::vector<int>{2});
    EXPECT_EQ(Buttons(), "next ");
    EXPECT_EQ(Shown(0), "table3(Clone)");
    // Kept to tell the same model from a new copy of it, which would carry the same name.
    engine::GameObject* model = Wizard().model3dCtrl->_modelList[0]->transform()->GetChild(0)->gameObject();
    Pick(2);
    EXPECT_EQ(Wizard().model3dCtrl->_modelList[0]->transform()->GetChild(0)->gameObject(), model)
        << "the same pick keeps its model";
    Pick(4);
    EXPECT_EQ(OnItems(), std::vector<int>{4}) << "one pick at a time";
    EXPECT_EQ(Shown(0), "table5(Clone)");
    // Leaves the table at 2, the pick that has to be lit again after coming back from the cue
    // step.
    Pick(2);

    Next();
    EXPECT_EQ(Wizard().Model()->CurPeriod(), Period::CUE);
    EXPECT_EQ(Items().size(), 6u);
    // The table's pick does not carry over: each step keeps its own.
    EXPECT_TRUE(OnItems().empty());
    EXPECT_EQ(Buttons(), "pre ");
    EXPECT_FLOAT_EQ(Wizard().periodCtrl->_periodImages[1]->transform()->localScale().x, 2);
    Pick(0);
    EXPECT_EQ(Shown(1), "Cue_1(Clone)");
    EXPECT_EQ(Shown(0), "table3(Clone)") << "the table stays while the cue is chosen";

    Previous();
    EXPECT_EQ(Wizard().Model()->CurPeriod(), Period::TABLE);
    EXPECT_EQ(OnItems(), std::vector<int>{2});
    EXPECT_EQ(Buttons(), "next ");

    Next();
    // The cue picked before going back is still there on the second visit.
    EXPECT_EQ(OnItems(), std::vector<int>{0});
    Next();
    EXPECT_EQ(Wizard().Model()->CurPeriod(), Period::ROOM);
    EXPECT_EQ(Buttons(), "pre ");
    Pick(1);
    EXPECT_EQ(Buttons(), "pre done ") << "the last step never shows next";
    EXPECT_EQ(Shown(2), "Field_2(Clone)");
}

TEST_F(WizardTest, DoneInitialisesThePlayerAndLoadsTheMainScene) {
    Pick(1);
    Next();
    Pick(5);
    Next();
    Pick(0);
    ASSERT_FALSE(UserDataMgr::PlayerData()->Init);
    // The record is filled within this call; the checks below run before any further frame.
    Wizard().periodCtrl->doneButton->onClick.Invoke();
    const auto& player = UserDataMgr::PlayerData();
    EXPECT_TRUE(player->Init);
    // Positions count from 0 and ids from 1, so position 5 gives cue 6, position 1 table 2 and
    // position 0 field 1.
    EXPECT_EQ(player->HaveCueSet, std::vector<int>{6});
    EXPECT_EQ(player->NowTableID, 2);
    EXPECT_EQ(player->NowFieldID, 1);
    EXPECT_EQ(player->NowTainiID, 1);

    // The percentage counts up one a frame and shows 100 before the main scene comes.
    std::vector<std::string> shown;
    // Sits on the wizard's own object, so it watches until the scene is replaced and then goes
    // with it.
    auto* probe = Wizard().gameObject()->AddComponent<TextProbe>();
    probe->text = Wizard().text;
    probe->shown = &shown;
    // Counting to 100 at one a frame fits well within 400 frames; the bound turns a scene that
    // never comes into a failed check instead of an endless loop.
    for (int i = 0; i < 400 && engine::SceneManager::GetActiveScene().name() != kMainSceneName; ++i)
        Frame();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), kMainSceneName);
    // With fewer than two entries the loop below would compare nothing, and back() needs at least
    // one.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), "100%");
    // stoi stops at the percent sign, so "41%" reads as 41. Neighbours must differ by exactly one,
    // which rules out skipped and repeated steps.
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(std::stoi(shown[i]), std::stoi(shown[i - 1]) + 1) << shown[i - 1] << " then " << shown[i];
    // Gives the main scene time to start, so that a start-up which overwrote the record would be
    // noticed.
    Frames(3);
    EXPECT_EQ(UserDataMgr::PlayerData()->NowTableID, 2) << "the main scene keeps the wizard's picks";
}

// Builds on the same set-up as the other wizard tests and adds the capture used for the pictures.
class WizardLook : public test::LookFixture<WizardTest> {};

TEST_F(WizardLook, EachStepShowsItsRowOverThePreview) {
    Pick(2);
    // Lets the picked model and the row be drawn before the picture is taken.
    Frames(2);
    test::Picture table = capture.Shot("wizard_table");
    ASSERT_FALSE(table.empty());
    Next();
    Pick(3);
    Next();
    Pick(0);
    Frames(2);
    test::Picture room = capture.Shot("wizard_room");
    ASSERT_FALSE(room.empty());
    // The room's floor fills the background behind the table.
    const std::uint8_t* corner = room.At(room.width / 10, room.height / 2);
    // The sample lies a tenth of the width in from the edge, away from the table in the middle,
    // and must not be close to the given colour.
    EXPECT_FALSE(test::Near(corner, 0x0B, 0x13, 0x26, 10)) << "the preview shows the room";
}

}  // namespace
