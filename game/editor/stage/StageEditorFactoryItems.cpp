// The list items the factory makes for the ball templates.
#include "data/io/SavedFiles.h"
#include "editor/stage/StageEditorFactory.h"
#include "editor/templates/BallTemplate.h"
#include "editor/templates/BallTemplateList.h"
#include "engine/core/GameObject.h"
#include "engine/res/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UITheme.h"

namespace {

// The parts take their sizes from this one: the button is 204 by 154 and the preview 180 by 100.
const engine::Vector2 kItem{220, 170};

}  // namespace

// Builds the complete item first and fills it in last, so a blank item and a template item share
// one layout and one click handler.
BallTemplateComponent* StageEditorFactory::CreateBallTemplateComponent(const BallTemplate* ballTemplate) {
    engine::GameObject* go = engine::ui::CreateUIObject("BallTemplateItem", nullptr, kItem, {});
    auto* item = go->AddComponent<BallTemplateComponent>();
    engine::GameObject* selection = engine::ui::CreateUIObject("imgSelection", go->transform(), kItem, {});
    // The panel is 16 units larger than the button each way, which leaves an 8-unit gold rim
    // around it when selected.
    UITheme::Panel("Frame", selection->transform(), kItem, {}, UITheme::Gold);
    item->_imgSelection = selection;
    item->button =
        UITheme::Button("button", go->transform(), {kItem.x - 16, kItem.y - 16}, {}, UITheme::Navy, "");
    item->text = item->button->GetComponentInChildren<engine::ui::Text>();
    engine::GameObject* preview = engine::ui::CreateUIObject("preview", item->button->transform(),
                                                             {kItem.x - 40, kItem.y - 70}, {0, 18});
    item->preview = preview->AddComponent<engine::ui::Image>();
    // Lets a click on the picture through to the button beneath.
    item->preview->raycastTarget = false;
    preview->SetActive(false);
    if (item->text) {
        engine::ui::RectOf(item->text->gameObject())->SetSizeDelta({kItem.x - 20, 50});
        // With a height of 170 this puts the label at y = -49, in the lower part of the item.
        engine::ui::RectOf(item->text->gameObject())->SetAnchoredPosition({0, -kItem.y / 2 + 36});
        item->text->SetFontSize(36);
    }
    item->button->onClick.AddListener(item, &BallTemplateComponent::OnButtonClick);
    item->Select(false);
    // The blank item stops here, with an empty label, a hidden preview and templateID untouched.
    if (!ballTemplate) return item;
    item->templateID = ballTemplate->templateID;
    if (item->text) item->text->SetText(std::to_string(ballTemplate->templateID));
    // A template without a picture keeps the preview hidden and is told apart by its number alone.
    if (auto sprite = LoadSprite(SavedFiles::DataFolderText() + "/" + BallTemplate::kPicturePrefix +
                                 std::to_string(ballTemplate->templateID))) {
        item->preview->SetSprite(sprite);
        preview->SetActive(true);
    }
    return item;
}
