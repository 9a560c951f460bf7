/*
 * Builds a no-network panel in code and registers that builder under the panel's template path.
 * The tree is a dimming root with a message and a button as children, and the root's NoWifi
 * component is handed the button. Texts are looked up anew on each build.
 */
#include "services/ServicesTemplates.h"

#include <string>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "services/NoWifi.h"

using engine::GameObject;
using engine::ui::RectTransform;

namespace {

// Gives null when the object's transform is not a RectTransform. Callers here dereference the
// result unchecked, so pass only UI objects.
RectTransform* RectOf(GameObject* go) {
    return dynamic_cast<RectTransform*>(go->transform());
}

// A key without a text comes back as itself, so the label then reads "NoNetwork" instead of
// staying blank.
std::string LocalText(const std::string& key) {
    return LocalizationManager::Instance().GetText(key).value_or(key);
}

engine::ui::Text* AddText(GameObject* parent, const std::string& content, int fontSize) {
    GameObject* label = engine::ui::CreateUIObject("Text", parent->transform());
    engine::ui::StretchToParent(RectOf(label));
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetText(content);
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // The label is stretched over its whole parent; out of raycasts, it leaves pointer hits to the
    // image beneath, which is the button's target graphic.
    text->raycastTarget = false;
    return text;
}

GameObject* BuildNoWifiPanel() {
    GameObject* root = engine::ui::CreateUIObject("NoWifiPanel");
    engine::ui::StretchToParent(RectOf(root));
    // Black at 0.6 alpha, so what lies behind stays faintly visible.
    root->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.6f});

    GameObject* message = engine::ui::CreateUIObject("Message", root->transform());
    RectOf(message)->SetSizeDelta({900, 300});
    RectOf(message)->SetAnchoredPosition({0, 120});
    AddText(message, LocalText("NoNetwork"), 48);

    GameObject* buttonObject = engine::ui::CreateUIObject("btnRestartGame", root->transform());
    RectOf(buttonObject)->SetSizeDelta({400, 140});
    RectOf(buttonObject)->SetAnchoredPosition({0, -160});
    auto* image = buttonObject->AddComponent<engine::ui::Image>();
    auto* button = buttonObject->AddComponent<engine::ui::Button>();
    button->targetGraphic = image;
    AddText(buttonObject, LocalText("OK"), 48);

    root->AddComponent<NoWifi>()->btnRestartGame = button;
    return root;
}

}  // namespace

void RegisterServicesTemplates() {
    engine::Templates::Register(std::string(ServicesTemplatePaths::NoWifiPanel),
                                [] { return BuildNoWifiPanel(); });
}
