#pragma once
// A screen-space canvas on a 1080 x 1920 screen (one canvas unit per pixel, origin of the
// canvas's world space at the screen's bottom left) with an event system, and helpers to build
// and press elements.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Image.h"
#include "support/EngineFixture.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

using engine::ui::RectOf;
inline RectTransform* RectOf(Component* c) {
    return RectOf(c->gameObject());
}

class UITest : public test::EngineTest {
  protected:
    void SetUp() override {
        canvasObject = CreateUIObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
        canvasObject->AddComponent<GraphicRaycaster>();
        eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A centred element of the given size at an anchored position.
    GameObject* Element(const std::string& name, Transform* parent, Vector2 size, Vector2 position = {}) {
        GameObject* go = CreateUIObject(name, parent ? parent : canvasObject->transform());
        RectOf(go)->SetSizeDelta(size);
        RectOf(go)->SetAnchoredPosition(position);
        return go;
    }

    Image* ImageElement(const std::string& name, Transform* parent, Vector2 size, Vector2 position = {}) {
        return Element(name, parent, size, position)->AddComponent<Image>();
    }

    Button* ButtonElement(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                          int& clicks) {
        Image* image = ImageElement(name, parent, size, position);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    // Where an element's centre is on the screen (overlay canvas: world xy).
    static Vector2 ScreenCenter(GameObject* go) {
        auto corners = RectOf(go)->GetWorldCorners();
        Vector3 c = (corners[0] + corners[2]) * 0.5f;
        return {c.x, c.y};
    }
    static Vector2 ScreenCenter(Component* c) { return ScreenCenter(c->gameObject()); }

    void Tap(Vector2 at) {
        InputInjector::Tap(at);
        Frames(3);
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    EventSystem* eventSystem = nullptr;
};

}  // namespace uitest
