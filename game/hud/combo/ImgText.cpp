/*
 * Rebuilds a row of digit images from a string. Each update discards the container's children and
 * creates one object per digit, with a text glyph laid over it where the sprite has no picture.
 * The count is taken from the container's active children, not from the string, so skipped
 * characters are not counted.
 */
#include "hud/combo/ImgText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "hud/HudLook.h"

namespace {

// The glyph of a digit sprite without a picture.
void DigitText(engine::GameObject* image, char digit) {
    engine::ui::Text* glyph =
        HudLook::Label("Digit", image->transform(), {}, {}, std::string(1, digit), 1, UITheme::Gold);
    engine::ui::StretchToParent(engine::ui::RectOf(glyph->gameObject()));
    // Best fit picks a size from 10 to 200, so the glyph follows the size of the image it is
    // stretched over.
    glyph->resizeTextForBestFit = true;
    glyph->resizeTextMinSize = 10;
    glyph->resizeTextMaxSize = 200;
    glyph->SetFontSize(200);
    glyph->SetFontStyle(engine::ui::FontStyle::Bold);
}

}  // namespace

void ImgText::UpdateUI() {
    if (!container) return;
    // Walks a copy, so that removing objects cannot disturb the list being read.
    std::vector<engine::Transform*> old(container->children().begin(), container->children().end());
    for (engine::Transform* child : old) {
        // Switching the old digit off takes it out of DigitCount at once, whenever the destroyed
        // object actually leaves the container.
        child->gameObject()->SetActive(false);
        engine::Destroy(child->gameObject());
    }
    for (char c : text) {
        // '7' gives 7 and picks spriteList[7]; '-' gives -3 and is skipped. A digit beyond the end
        // of a short sprite list is skipped too.
        const int digit = c - '0';
        if (digit < 0 || digit > 9 || static_cast<size_t>(digit) >= spriteList.size()) {
            engine::Log::Errorf("A digit image cannot show '{}' of \"{}\"", std::string(1, c), text);
            continue;
        }
        engine::GameObject* go = engine::ui::CreateUIObject(std::string(1, c), container.Get());
        auto* image = go->AddComponent<engine::ui::Image>();
        image->raycastTarget = false;
        image->SetSprite(spriteList[static_cast<size_t>(digit)]);
        image->SetNativeSize();
        go->transform()->SetLocalPosition(engine::Vector3::zero);
        go->transform()->SetLocalScale(engine::Vector3::one);
        if (!image->sprite() || !image->sprite()->HasPicture()) {
            image->SetColor(engine::Color::clear);
            DigitText(go, c);
        }
    }
}

int ImgText::DigitCount() const {
    int count = 0;
    if (container)
        for (engine::Transform* child : container->children())
            if (child->gameObject()->activeSelf()) ++count;
    return count;
}
