/*
 * Registers the engine's core classes and a few global functions with a Lua state. Each LuaClass
 * chain adds members to one class, mostly by passing the C++ member function and otherwise through
 * a small lambda that adapts arguments or supplies defaults. The order matters: Base<B>() throws
 * unless B is already exported, so Object comes before GameObject and Component, and Component
 * before Transform and Behaviour.
 */
#include "engine/script/LuaEngineTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Vector3.h"
#include "engine/script/LuaClass.h"

namespace engine {

void ExportEngineTypes(LuaState& lua) {
    // Vector3 is not an engine object, so it can use Constructor, and Lua owns what it makes. The
    // fields are writable, while magnitude has no setter.
    LuaClass<Vector3>(lua, "Vector3")
        .Constructor<float, float, float>()
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z)
        .Property("magnitude", &Vector3::magnitude);

    LuaClass<Object>(lua, "Object")
        .Property(
            "name",
            [](const Object& o) {
                // A component goes by its game object's name.
                auto* component = dynamic_cast<const Component*>(&o);
                // A component without a game object falls back to its own name.
                return component && component->gameObject() ? component->gameObject()->name() : o.name();
            },
            [](Object& o, std::string name) { o.SetName(name); })
        .Method("GetInstanceID", &Object::GetInstanceID);

    // "new" is a Static here because Constructor refuses classes derived from Object at compile
    // time; the engine creates the object through GameObject::Create.
    LuaClass<GameObject>(lua, "GameObject")
        .Base<Object>()
        .Static("new",
                [](std::optional<std::string> name) {
                    // GameObject.new() without a name gives "New Game Object".
                    return GameObject::Create(name.value_or("New Game Object"));
                })
        .Static("Find", [](const std::string& path) { return GameObject::Find(path); })
        .Property("transform", &GameObject::transform)
        .Property("activeSelf", &GameObject::activeSelf)
        .Property("activeInHierarchy", &GameObject::activeInHierarchy)
        .Method("SetActive", &GameObject::SetActive)
        .Property(
            "tag", [](const GameObject& g) { return g.tag(); },
            [](GameObject& g, std::string tag) { g.SetTag(tag); })
        .Property("layer", &GameObject::layer, &GameObject::SetLayer)
        .Method("CompareTag", [](const GameObject& g, const std::string& tag) { return g.CompareTag(tag); });

    // The tag is read-only through a component; scripts change it on the GameObject, whose tag has
    // a setter.
    LuaClass<Component>(lua, "Component")
        .Base<Object>()
        .Property("gameObject", &Component::gameObject)
        .Property("transform", &Component::transform)
        .Property("tag", [](const Component& c) { return c.tag(); });

    // The localPosition getter returns a copy, so setting x on the result does not move the
    // transform; a script must assign a whole Vector3.
    LuaClass<Transform>(lua, "Transform")
        .Base<Component>()
        .Property("parent", &Transform::parent)
        .Property("childCount", &Transform::childCount)
        .Method("GetChild", &Transform::GetChild)
        .Method("Find", [](const Transform& t, const std::string& path) { return t.Find(path); })
        .Method("SetParent",
                [](Transform& t, Transform* parent, std::optional<bool> worldPositionStays) {
                    // Leaving out the flag means true: t:SetParent(p) acts as t:SetParent(p,
                    // true).
                    t.SetParent(parent, worldPositionStays.value_or(true));
                })
        .Property("position", &Transform::position, [](Transform& t, const Vector3& v) { t.SetPosition(v); })
        .Property(
            "localPosition", [](const Transform& t) { return t.localPosition(); },
            [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });

    // Exported without a Base, so it offers scripts IsDone and none of Object's members.
    LuaClass<Coroutine>(lua, "Coroutine").Property("IsDone", &Coroutine::IsDone);

    // StartCoroutine returns the coroutine that StopCoroutine takes to stop just that one. The
    // routine is moved into the engine call, not copied. Scripts can assign enabled but only read
    // isActiveAndEnabled.
    LuaClass<Behaviour>(lua, "Behaviour")
        .Base<Component>()
        .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
        .Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled)
        .Method("StartCoroutine",
                [](Behaviour& b, Routine routine) { return b.StartCoroutine(std::move(routine)); })
        .Method("StopCoroutine", [](Behaviour& b, const Coroutine& coroutine) { b.StopCoroutine(coroutine); })
        .Method("StopAllCoroutines", &Behaviour::StopAllCoroutines);

    // These are class-level values, read as Time.deltaTime without an instance. Only timeScale has
    // a setter: Time.timeScale = 0.5 works, while assigning to Time.time raises an error.
    LuaClass<Time>(lua, "Time")
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("time", &Time::time)
        .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime)
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("frameCount", &Time::frameCount)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup);

    // A destroyed or missing object is ignored, as the engine does.
    lua.SetFunction("Destroy", [](Ref<Object> object, std::optional<float> delay) {
        // Destroy(object) passes a delay of 0, and Destroy(object, 2) passes 2.
        if (object) Destroy(object.Get(), delay.value_or(0.0f));
    });
    lua.SetFunction("DestroyImmediate", [](Ref<Object> object) {
        if (object) DestroyImmediate(object.Get());
    });
    // Takes a GameObject, unlike the two functions above, which accept any Object.
    lua.SetFunction("DontDestroyOnLoad", [](GameObject* object) { DontDestroyOnLoad(object); });
}

}  // namespace engine
