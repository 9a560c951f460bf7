/*
 * Builds the panel's object tree in code and registers the builder under the panel's path. The
 * root gets the backdrop, the two children hang from it, and NoWifi is added last with its button
 * already known.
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

GameObject* BuildNoWifiPanel() {
    GameObject* root = engine::ui::CreateUIObject("NoWifiPanel");
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    root->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.6f});

    GameObject* message = engine::ui::CreateUIObject("Message", root->transform());
    engine::ui::RectOf(message)->SetSizeDelta({900, 300});
    engine::ui::RectOf(message)->SetAnchoredPosition({0, 120});
    engine::ui::AddLabel(message, LocalText("NoNetwork"), 48);

    GameObject* buttonObject = engine::ui::CreateUIObject("btnRestartGame", root->transform());
    engine::ui::RectOf(buttonObject)->SetSizeDelta({400, 140});
    // With a shared anchor and centred pivots, the button spans y -230 to -90 and the message -30
    // to 270, which leaves a gap of 60.
    engine::ui::RectOf(buttonObject)->SetAnchoredPosition({0, -160});
    auto* image = buttonObject->AddComponent<engine::ui::Image>();
    auto* button = buttonObject->AddComponent<engine::ui::Button>();
    button->targetGraphic = image;
    engine::ui::AddLabel(buttonObject, LocalText("OK"), 48);

    // NoWifi::Start attaches its click listener through this field; left unset, it logs a warning
    // and the button does nothing.
    root->AddComponent<NoWifi>()->btnRestartGame = button;
    return root;
}

}  // namespace

void RegisterServicesTemplates() {
    // Registers a function, not a built panel, so the localized texts are looked up when the
    // builder runs.
    engine::Templates::Register(std::string(ServicesTemplatePaths::NoWifiPanel),
                                [] { return BuildNoWifiPanel(); });
}
