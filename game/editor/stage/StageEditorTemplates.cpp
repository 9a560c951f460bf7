// The stage editor's ball templates: the list window, new templates, saving the records' object
// balls as a template, and dropping a template's balls onto the table.
#include <algorithm>

#include "data/io/SaveHelper.h"
#include "data/io/SavedFiles.h"
#include "editor/stage/StageEditor.h"
#include "editor/stage/StageEditorFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/UIMgr.h"

namespace {

using Templates = std::vector<BallTemplate>;

// Shows a short message to the user; with no UIMgr instance the text is dropped without a trace.
void Tip(const std::string& text) {
    if (auto* ui = UIMgr::Instance()) ui->Tips(text);
}

}  // namespace

// Reads the file afresh on each call, so callers see the last save and no copy is kept in the
// editor.
std::optional<std::vector<BallTemplate>> StageEditor::LoadTemplates() {
    return SaveHelper<Templates>().LoadFromJsonFile(BallTemplate::kFileName);
}

// The handlers may be set after the fill because the items look them up at the moment of a click.
// Each open sets them again, as closing clears them.
void StageEditor::OpenBallTemplateListWindow() {
    if (!ballTemplateListComponent) return;
    auto* list = ballTemplateListComponent.Get();
    list->OpenList(LoadTemplates());
    list->onTemplateClick = [this](BallTemplateComponent* item) { ComTemplate_onClicked(item); };
    list->onNewClick = [this](BallTemplateComponent* item) { NewTemplate_onClicked(item); };
    list->onCloseClick = [this] { BallTemplateListComponent_onCloseClick(); };
}

// Raised at the end of the window's CloseList. It leaves selectedBallTemplateID alone, so a
// template picked in the list can still be saved or dropped once the window is closed.
void StageEditor::BallTemplateListComponent_onCloseClick() {
    if (!ballTemplateListComponent) return;
    ballTemplateListComponent->onTemplateClick = nullptr;
    ballTemplateListComponent->onNewClick = nullptr;
    ballTemplateListComponent->onCloseClick = nullptr;
}

// Keeps the id and not the item, since the items are destroyed when the list is cleared.
void StageEditor::ComTemplate_onClicked(BallTemplateComponent* item) {
    if (item) selectedBallTemplateID = item->templateID;
}

void StageEditor::NewTemplate_onClicked(BallTemplateComponent*) {
    if (!ballTemplateListComponent) return;
    // The window holds one item more than the file, the "new" item. With three saved templates it
    // starts at 4, and 4 > 4 lets an item in; at the next click 5 > 4 stops a second one.
    const auto saved = LoadTemplates();
    // One unsaved "new" item at a time.
    if (saved && !saved->empty() && ballTemplateListComponent->templates.size() > saved->size() + 1) return;
    // Nothing is written here: the template reaches the file when a save runs with its id
    // selected.
    BallTemplate made;
    made.templateID = CreateNewTemplateID();
    ballTemplateListComponent->InsertTemplate(StageEditorFactory::CreateBallTemplateComponent(&made));
}

// One above the largest saved id, so gaps are not refilled: 1, 2 and 5 give 6. With nothing saved
// the result is 1, which keeps new ids clear of the values up to 0 that mean no selection.
int StageEditor::CreateNewTemplateID() {
    int largest = 0;
    if (const auto saved = LoadTemplates())
        for (const auto& ballTemplate : *saved)
            largest = std::max(largest, ballTemplate.templateID);
    return largest + 1;
}

// The picture is taken only after the balls are written, so a failed save leaves no new picture
// for the id.
void StageEditor::SaveSelectedTemplate() {
    if (selectedBallTemplateID <= 0) return Tip(kNoTemplateTip);
    if (SaveTemplate(selectedBallTemplateID))
        TakePicture(SavedFiles::DataFolderText() + "/" + BallTemplate::kPicturePrefix +
                    std::to_string(selectedBallTemplateID));
}

// Drops the cue ball, number 0, before saving. When the ball manager yields no data it returns
// false and shows no tip.
bool StageEditor::SaveTemplate(int id) {
    auto balls = editorBallManager.ConvertToData();
    if (!balls) return false;
    std::erase_if(*balls, [](const auto& ball) { return ball->Number == 0; });
    return SaveTemplate(id, *balls);
}

// Rewrites the whole file with the balls of this id replaced, or with a new template at the end
// when the id is not found. A missing list counts as empty, so the first save starts one.
bool StageEditor::SaveTemplate(int id, const Stage::BallRecords& balls) {
    Templates list = LoadTemplates().value_or(Templates{});
    bool found = false;
    for (auto& ballTemplate : list) {
        if (ballTemplate.templateID != id) continue;
        ballTemplate.ballList = balls;
        found = true;
    }
    if (!found) list.push_back(BallTemplate{id, balls});
    if (SaveHelper<Templates>().SaveToJsonFile(list, BallTemplate::kFileName)) return true;
    Tip(std::string("模板保存失败：") + BallTemplate::kFileName);
    return false;
}

// Empty both when nothing could be loaded and when the id is not in the file, as for a new
// template that was selected but not yet saved.
std::optional<Stage::BallRecords> StageEditor::GetTemplateBallList(int id) {
    const auto saved = LoadTemplates();
    if (!saved) return std::nullopt;
    auto it = std::ranges::find_if(*saved,
                                   [id](const auto& ballTemplate) { return ballTemplate.templateID == id; });
    if (it == saved->end()) return std::nullopt;
    return it->ballList;
}

void StageEditor::AddTemplateBalls() {
    if (selectedBallTemplateID <= 0) return Tip(kNoTemplateTip);
    if (mode != EditorMode::EDITORMODE) return;
    const auto balls = GetTemplateBallList(selectedBallTemplateID);
    if (!balls) return;
    // Each ball takes a new id: a template's ids may be those of balls already on the stage.
    for (const auto& ball : *balls)
        if (ball && ball->Number != 0)
            AddBallToTable(editorBallManager.CreateNewID(), ball->Number, ball->Point.ToVector(), true);
    // The selection is used up by the drop: a second call shows the tip instead of laying the same
    // balls again. The early returns above keep it.
    selectedBallTemplateID = -1;
    if (ballTemplateListComponent && ballTemplateListComponent->gameObject()->activeSelf())
        ballTemplateListComponent->CloseList();
}
