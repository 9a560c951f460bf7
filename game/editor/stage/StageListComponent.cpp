/*
 * Keeps a grid of buttons in step with a list of stages. A fill clears the old buttons, adds one
 * for each stage and "new" at the end, then places them all by their index in stages, so that
 * vector's order is the order on screen. Clicks go to the handlers set from outside, which are
 * looked up at the click and may be empty. The switch button only empties the grid and raises its
 * event; ResetList is the way to fill it again while the window stays open.
 */
#include "editor/stage/StageListComponent.h"

#include "editor/stage/StageEditorFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UITheme.h"

namespace {

const engine::Vector2 kPanel{980, 1500};
const engine::Vector2 kItem{140, 100};
// Layout derives both the column and the row of an item from this number.
constexpr int kColumns = 6;

}  // namespace

StageListComponent* StageListComponent::Create(engine::Transform* parent) {
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("StageListWindow", kPanel);
    // The parent is set before the stretch, which fits the root to whatever parent it has at that
    // moment.
    frame.root->transform()->SetParent(parent, false);
    engine::ui::StretchToParent(engine::ui::RectOf(frame.root));
    auto* list = frame.root->AddComponent<StageListComponent>();
    UITheme::Label("Title", frame.panel, {700, 90}, {0, kPanel.y / 2 - 80}, "关卡列表", UITheme::kTitleSize,
                   UITheme::Cyan);
    list->content =
        engine::ui::CreateUIObject("content", frame.panel, {kPanel.x - 80, 1100}, {0, 20})->transform();
    list->switchBtn = UITheme::Button("switchBtn", frame.panel, {420, 110}, {0, -kPanel.y / 2 + 100},
                                      UITheme::ButtonGreen, "普通三星关卡");
    list->closeBtn = UITheme::CloseButton(frame.panel, kPanel);
    list->closeBtn->onClick.AddListener(list, &StageListComponent::CloseList);
    list->switchBtn->onClick.AddListener(list, &StageListComponent::OnSwitchBtnClick);
    frame.root->SetActive(false);
    return list;
}

void StageListComponent::OpenList(const std::optional<StageLoader::StageList>& list,
                                  const engine::Color& color) {
    gameObject()->SetActive(true);
    Clear();
    InitList(list, color);
}

// The same refill as OpenList, but it does not activate the window, so it suits one that is
// already open.
void StageListComponent::ResetList(const std::optional<StageLoader::StageList>& list,
                                   const engine::Color& color) {
    Clear();
    InitList(list, color);
}

// The handler runs last, when the items are gone and the window is hidden.
void StageListComponent::CloseList() {
    Clear();
    gameObject()->SetActive(false);
    if (onCloseClick) onCloseClick();
}

// The items of the old type go before the handler runs. Without a handler the window stays empty,
// lacking even "new".
void StageListComponent::OnSwitchBtnClick() {
    Clear();
    if (onSwitchClick) onSwitchClick();
}

void StageListComponent::SetSwithBtnText(const std::string& text) {
    if (auto* label = switchBtn ? switchBtn->GetComponentInChildren<engine::ui::Text>() : nullptr)
        label->SetText(text);
}

// AddItem appends, so the last two entries are swapped: 1, 2, new becomes 1, 2, new, 3 and then 1,
// 2, 3, new. This relies on "new" having been last before the call. The item gets a white label
// and no preview picture.
void StageListComponent::InsertStage(int stageID) {
    engine::ui::Button* item = AddItem(std::to_string(stageID), engine::Color::white);
    item->onClick.AddListener([this, stageID] {
        if (onStageClick) onStageClick(stageID);
    });
    // "new" stays last.
    if (stages.size() >= 2) std::swap(stages[stages.size() - 1], stages[stages.size() - 2]);
    Layout();
}

// Items without a text are skipped, so the result can be shorter than stages.
std::vector<std::string> StageListComponent::Labels() const {
    std::vector<std::string> labels;
    for (const auto& item : stages)
        if (auto* text = item ? item->GetComponentInChildren<engine::ui::Text>() : nullptr)
            labels.push_back(text->text());
    return labels;
}

// Destroys the buttons and forgets them; the vector must be emptied too, or the next fill would be
// laid out behind the old entries.
void StageListComponent::Clear() {
    for (auto& item : stages)
        if (item) engine::Destroy(item->gameObject());
    stages.clear();
}

// Adds to what is there, so callers run Clear first. A missing list still yields the "new" item,
// which lets a first stage be made.
void StageListComponent::InitList(const std::optional<StageLoader::StageList>& list,
                                  const engine::Color& color) {
    if (list) {
        for (const auto& stage : *list) {
            // The handler below captures this number and not the stage, so a later click does not
            // depend on the list passed in.
            const int id = stage->StageID;
            engine::ui::Button* item = AddItem(std::to_string(id), color);
            item->onClick.AddListener([this, id] {
                if (onStageClick) onStageClick(id);
            });
            AddPreview(*item, *stage);
        }
    }
    AddItem("new", UITheme::Gold)->onClick.AddListener([this] {
        if (onNewClick) onNewClick();
    });
    Layout();
}

// The color applies to the label alone. The button is stored but not placed: callers run Layout
// once their items are added.
engine::ui::Button* StageListComponent::AddItem(const std::string& label, const engine::Color& color) {
    auto* button = UITheme::Button("StageItem", content.Get(), kItem, {}, UITheme::Navy, label, 40);
    if (auto* text = button->GetComponentInChildren<engine::ui::Text>()) text->SetColor(color);
    stages.push_back(button);
    return button;
}

// Columns are centred on 0 and rows go down from 500. With a step of 150 by 110, left is -375; the
// item at index 7 falls in column 1 of row 1, at x -225 and y 390.
void StageListComponent::Layout() {
    const float left = -(kColumns - 1) * (kItem.x + 10) / 2;
    for (size_t i = 0; i < stages.size(); ++i) {
        const float x = left + static_cast<float>(i % kColumns) * (kItem.x + 10);
        const float y = 500 - static_cast<float>(i / kColumns) * (kItem.y + 10);
        engine::ui::RectOf(stages[i]->gameObject())->SetAnchoredPosition({x, y});
    }
}

void StageListComponent::AddPreview(engine::ui::Button& item, const Stage& stage) {
    auto sprite = StageEditorFactory::LoadSprite(StageEditorFactory::PreviewPath(stage));
    // Without a picture the item keeps its plain button and label.
    if (!sprite) return;
    // The picture over the item, its id on top.
    engine::GameObject* preview =
        engine::ui::CreateUIObject(kPreview, item.transform(), {kItem.x - 12, kItem.y - 12}, {});
    // The first sibling is drawn first, which keeps the label in front of the picture.
    preview->transform()->SetSiblingIndex(0);
    auto* image = preview->AddComponent<engine::ui::Image>();
    image->SetSprite(std::move(sprite));
    // The picture stays out of hit tests, so a click on it lands on the button.
    image->raycastTarget = false;
}
