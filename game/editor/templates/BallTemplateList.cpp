/*
 * Shows templates as a grid of items and passes clicks on to the editor. A click on an item runs
 * its onClicked, which the list points at Com_onClicked; that moves the selection frame and then
 * raises onTemplateClick. The "new" item goes straight to onNewClick instead. The list destroys
 * its items at each clear, including those handed to it through InsertTemplate, and every change
 * to the vector is followed by Layout when items are to be shown.
 */
#include "editor/templates/BallTemplateList.h"

#include "editor/stage/StageEditorFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UITheme.h"

namespace {

const engine::Vector2 kPanel{980, 1200};
// The distance from one item's position to the next, across and down; the items' own size is not
// set here.
const engine::Vector2 kItemStep{230, 180};
constexpr int kColumns = 4;

}  // namespace

void BallTemplateComponent::Select(bool selected) {
    if (_imgSelection) _imgSelection->SetActive(selected);
}

// The frame's active state is the only record of the selection, so an item without a frame never
// counts as selected.
bool BallTemplateComponent::IsSelected() const {
    return _imgSelection && _imgSelection->activeSelf();
}

void BallTemplateComponent::OnButtonClick() {
    if (onClicked) onClicked(this);
}

// The window is built once and hidden at the end; its items come later, with OpenList.
BallTemplateListComponent* BallTemplateListComponent::Create(engine::Transform* parent) {
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("BallTemplateListWindow", kPanel);
    frame.root->transform()->SetParent(parent, false);
    engine::ui::StretchToParent(engine::ui::RectOf(frame.root));
    auto* list = frame.root->AddComponent<BallTemplateListComponent>();
    UITheme::Label("Title", frame.panel, {700, 90}, {0, kPanel.y / 2 - 80}, "球型模板", UITheme::kTitleSize,
                   UITheme::Cyan);
    list->content =
        engine::ui::CreateUIObject("content", frame.panel, {kPanel.x - 80, 950}, {0, -40})->transform();
    list->closeBtn = UITheme::CloseButton(frame.panel, kPanel);
    list->closeBtn->onClick.AddListener(list, &BallTemplateListComponent::CloseList);
    frame.root->SetActive(false);
    return list;
}

// Clears before filling, so opening a window that is already open does not double its items.
void BallTemplateListComponent::OpenList(const std::optional<std::vector<BallTemplate>>& list) {
    gameObject()->SetActive(true);
    Clear();
    InitList(list);
}

// The item must not be null. It is appended and then swapped with "new", so 1, new becomes 1, 2,
// new; this works only while "new" is last. Its click is wired here because the caller's item has
// not passed through InitList.
void BallTemplateListComponent::InsertTemplate(BallTemplateComponent* item) {
    AddTemplate(item);
    item->onClicked = [this](BallTemplateComponent* clicked) { Com_onClicked(clicked); };
    // "new" stays last.
    if (templates.size() >= 2) std::swap(templates[templates.size() - 1], templates[templates.size() - 2]);
    Layout();
}

// Compares ids and not pointers, and switches every other item off in the same pass, so one id is
// selected at a time. The frames are up to date before the handler runs.
void BallTemplateListComponent::Com_onClicked(BallTemplateComponent* item) {
    for (auto& shown : templates)
        if (shown) shown->Select(shown->templateID == item->templateID);
    if (onTemplateClick) onTemplateClick(item);
}

// The handler runs last, so it finds the list empty and the window hidden.
void BallTemplateListComponent::CloseList() {
    Clear();
    gameObject()->SetActive(false);
    if (onCloseClick) onCloseClick();
}

std::vector<std::string> BallTemplateListComponent::Labels() const {
    std::vector<std::string> labels;
    for (const auto& item : templates)
        if (item && item->text) labels.push_back(item->text->text());
    return labels;
}

void BallTemplateListComponent::Clear() {
    for (auto& item : templates)
        if (item) engine::Destroy(item->gameObject());
    templates.clear();
}

// Expects an empty vector. With no saved list the window shows "new" alone.
void BallTemplateListComponent::InitList(const std::optional<std::vector<BallTemplate>>& list) {
    if (list) {
        for (const auto& ballTemplate : *list) {
            BallTemplateComponent* item = StageEditorFactory::CreateBallTemplateComponent(&ballTemplate);
            AddTemplate(item);
            item->onClicked = [this](BallTemplateComponent* clicked) { Com_onClicked(clicked); };
        }
    }
    // A null template asks the factory for an item with no record behind it, so the label is set
    // here.
    BallTemplateComponent* added = StageEditorFactory::CreateBallTemplateComponent(nullptr);
    if (added->text) added->text->SetText("new");
    AddTemplate(added);
    // Bypasses Com_onClicked, so a click on "new" leaves the present selection as it is.
    added->onClicked = [this](BallTemplateComponent* clicked) {
        if (onNewClick) onNewClick(clicked);
    };
    Layout();
}

// The item was made elsewhere, so it is moved under content with its local values kept and its
// scale set back to 1. The caller still has to wire the click and run Layout.
void BallTemplateListComponent::AddTemplate(BallTemplateComponent* item) {
    item->transform()->SetParent(content.Get(), false);
    item->transform()->SetLocalScale({1, 1, 1});
    templates.push_back(item);
}

// With four columns 230 apart, left is -345. The item at index 5 falls in column 1 of row 1, at x
// -115 and y 200.
void BallTemplateListComponent::Layout() {
    const float left = -(kColumns - 1) * kItemStep.x / 2;
    for (size_t i = 0; i < templates.size(); ++i) {
        const float x = left + static_cast<float>(i % kColumns) * kItemStep.x;
        const float y = 380 - static_cast<float>(i / kColumns) * kItemStep.y;
        engine::ui::RectOf(templates[i]->gameObject())->SetAnchoredPosition({x, y});
    }
}
