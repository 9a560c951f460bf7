// The list items the factory makes for the ball templates, and the loading of preview pictures
// from the data folder.
#include <fstream>

#include "data/io/SavedFiles.h"
#include "editor/stage/StageEditorFactory.h"
#include "editor/templates/BallTemplate.h"
#include "editor/templates/BallTemplateList.h"
#include "engine/core/GameObject.h"
#include "engine/res/Sprite.h"
#include "engine/storage/Files.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UITheme.h"

namespace {

const engine::Vector2 kItem{220, 170};

}  // namespace

std::shared_ptr<engine::Sprite> StageEditorFactory::LoadSprite(const std::string& path) {
    const std::string file = path + ".png";
    if (!engine::Files::Exists(file)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::string header(24, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<size_t>(in.gcount()));
    const auto size = engine::Sprite::ReadPngSize(header);
    if (!size) return nullptr;
    auto sprite = engine::Sprite::Generated(file, size->width, size->height);
    sprite->picturePath = file;
    sprite->pivotX = 0;
    sprite->pivotY = 0;
    return sprite;
}

BallTemplateComponent* StageEditorFactory::CreateBallTemplateComponent(const BallTemplate* ballTemplate) {
    engine::GameObject* go = engine::ui::CreateUIObject("BallTemplateItem", nullptr, kItem, {});
    auto* item = go->AddComponent<BallTemplateComponent>();
    engine::GameObject* selection = engine::ui::CreateUIObject("imgSelection", go->transform(), kItem, {});
    UITheme::Panel("Frame", selection->transform(), kItem, {}, UITheme::Gold);
    item->_imgSelection = selection;
    item->button =
        UITheme::Button("button", go->transform(), {kItem.x - 16, kItem.y - 16}, {}, UITheme::Navy, "");
    item->text = item->button->GetComponentInChildren<engine::ui::Text>();
    engine::GameObject* preview = engine::ui::CreateUIObject("preview", item->button->transform(),
                                                             {kItem.x - 40, kItem.y - 70}, {0, 18});
    item->preview = preview->AddComponent<engine::ui::Image>();
    item->preview->raycastTarget = false;
    preview->SetActive(false);
    if (item->text) {
        engine::ui::RectOf(item->text->gameObject())->SetSizeDelta({kItem.x - 20, 50});
        engine::ui::RectOf(item->text->gameObject())->SetAnchoredPosition({0, -kItem.y / 2 + 36});
        item->text->SetFontSize(36);
    }
    item->button->onClick.AddListener(item, &BallTemplateComponent::OnButtonClick);
    item->Select(false);
    if (!ballTemplate) return item;
    item->templateID = ballTemplate->templateID;
    if (item->text) item->text->SetText(std::to_string(ballTemplate->templateID));
    if (auto sprite = LoadSprite(SavedFiles::DataFolderText() + "/" + BallTemplate::kPicturePrefix +
                                 std::to_string(ballTemplate->templateID))) {
        item->preview->SetSprite(sprite);
        preview->SetActive(true);
    }
    return item;
}
