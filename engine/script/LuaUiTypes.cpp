/*
 * Exports the UI types to a Lua state, along with component lookup and a global Instantiate
 * function. Each LuaClass chain registers a script name and attaches its members, and a base such
 * as Transform or Graphic is exported before the classes here that derive from it. Those same
 * names and base links serve GetComponent, which compares them with the string a script passes.
 * Button listeners go the other way, from an engine event back into a Lua function.
 */
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/math/Vector2.h"
#include "engine/res/Sprite.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaEngineTypes.h"
#include "engine/script/LuaInternals.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"

namespace engine {

namespace {

// Whether the exported class cls or one of its bases is called name.
bool IsNamed(const luadetail::ClassInfo* cls, const std::string& name) {
    // A null cls, which ClassOfObject returns for a type with no exported class, skips the loop
    // and gives false. Names compared are the exported ones, such as "RectTransform", without the
    // C++ namespace.
    for (; cls; cls = cls->base)
        if (cls->name == name) return true;
    return false;
}

}  // namespace

void ExportUiTypes(LuaState& lua) {
    LuaClass<Vector2>(lua, "Vector2")
        .Constructor<float, float>()
        .Field("x", &Vector2::x)
        .Field("y", &Vector2::y);
    // Exposes new as a static function because alpha may be left out.
    LuaClass<Color>(lua, "Color")
        .Static("new",
                [](float r, float g, float b, std::optional<float> a) {
                    // Color.new(1, 0, 0) gets alpha 1, while an explicit 0 is kept and gives a
                    // fully transparent colour.
                    return std::make_shared<Color>(r, g, b, a.value_or(1.0f));
                })
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a);

    // A Property routes writes through the engine's setter, here SetLocalScale, whereas a Field
    // binds the data member itself. Keep a value that has a setter as a Property, or script writes
    // would bypass the setter's work.
    LuaClass<Transform>(lua, "Transform")
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Property("localScale", &Transform::localScale,
                  [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });

    LuaClass<ui::RectTransform>(lua, "RectTransform")
        .Base<Transform>()
        .Property("anchoredPosition", &ui::RectTransform::anchoredPosition,
                  [](ui::RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); })
        .Property("sizeDelta", &ui::RectTransform::sizeDelta,
                  [](ui::RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); });

    LuaClass<ui::CanvasGroup>(lua, "CanvasGroup")
        .Base<Behaviour>()
        .Property("alpha", &ui::CanvasGroup::alpha, &ui::CanvasGroup::SetAlpha)
        .Field("interactable", &ui::CanvasGroup::interactable)
        .Field("blocksRaycasts", &ui::CanvasGroup::blocksRaycasts);

    LuaClass<ui::Graphic>(lua, "Graphic")
        .Base<Behaviour>()
        .Property("color", &ui::Graphic::color, [](ui::Graphic& g, const Color& c) { g.SetColor(c); })
        .Field("raycastTarget", &ui::Graphic::raycastTarget);
    // The getter's lambda returns by value, so the text is handed over as a string of its own
    // whatever text() returns.
    LuaClass<ui::Text>(lua, "Text")
        .Base<ui::Graphic>()
        .Property(
            "text", [](const ui::Text& t) { return t.text(); },
            [](ui::Text& t, std::string value) { t.SetText(std::move(value)); })
        .Property("fontSize", &ui::Text::fontSize, &ui::Text::SetFontSize);
    // The setter takes a shared_ptr and moves it on, so the sprite's ownership is shared with the
    // script side.
    LuaClass<ui::Image>(lua, "Image")
        .Base<ui::Graphic>()
        .Property("sprite", &ui::Image::sprite,
                  [](ui::Image& i, std::shared_ptr<Sprite> sprite) { i.SetSprite(std::move(sprite)); })
        .Property("fillAmount", &ui::Image::fillAmount, &ui::Image::SetFillAmount)
        .Method("SetNativeSize", &ui::Image::SetNativeSize);
    // Has no members of its own, but the registration matters: without it ClassOfObject would
    // settle on Graphic, and GetComponent("RawImage") would find nothing.
    LuaClass<ui::RawImage>(lua, "RawImage").Base<ui::Graphic>();

    // button:AddListener(f) runs f on every click; the listener ends with the button.
    LuaClass<ui::Button>(lua, "Button")
        .Base<Behaviour>()
        .Property("interactable", &ui::Button::interactable, &ui::Button::SetInteractable)
        .Method("AddListener",
                [](ui::Button& b, LuaRef f) {
                    // Checked when the listener is added, so the error appears at the script line
                    // that passed the wrong value and not at some later click.
                    if (!f.IsFunction()) throw LuaTypeError("Button.AddListener: function expected");
                    b.onClick.AddListener(
                        f.Key(),
                        [f] {
                            // The captured reference may outlive the Lua state. Once that is
                            // disposed there is no main thread, and the click is ignored instead
                            // of failing. Results of f are discarded.
                            if (f.MainThread()) f.Call<void>();
                        },
                        b.Life());
                })
        .Method("RemoveAllListeners", [](ui::Button& b) { b.onClick.RemoveAllListeners(); })
        .Method("Press", &ui::Button::Press);

    LuaClass<GameObject>(lua, "GameObject")
        // The first component whose exported class (or a base of it) is called typeName; nil when none.
        .Method("GetComponent", [&lua](GameObject& go, const std::string& typeName) -> Component* {
            // Components are tried in stored order and base names match too: with an Image before
            // a Text, "Graphic" returns the Image. Each entry must be non-null, because
            // ClassOfObject dereferences it. The captured lua is the state that holds this
            // function.
            for (const auto& component : go.components()) {
                if (IsNamed(lua.ClassOfObject(component.get()), typeName)) return component.get();
            }
            return nullptr;
        });

    // Instantiate(original, parent): a copy of an object (or a template) under parent.
    lua.SetFunction("Instantiate", [](GameObject* original, std::optional<Transform*> parent) -> GameObject* {
        // A nil original gives nil back without reaching the engine's Instantiate.
        if (!original) return nullptr;
        // An omitted parent and an explicit null one both end up as a null Transform pointer.
        return Instantiate(original, parent.value_or(nullptr));
    });
}

}  // namespace engine
