#pragma once
// Game objects: a name, tag, layer, active flag, a Transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Runtime;

class GameObject final : public Object {
  public:
    // Creates an object in the active scene (use the free functions below from game code).
    static GameObject* Create(std::string name = "New Game Object");
    // Creates an object that belongs to no scene: it never wakes or updates (templates).
    static GameObject* CreateDetached(std::string name);

    explicit GameObject(std::string name);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Counts every change of any object's own activity or of its list of components, so that values
    // derived from them can be kept until one changes.
    static std::uint64_t StructureVersion();
    // Counts every change of any object's layer.
    static std::uint64_t LayerVersion();

    template <typename T>
    T* AddComponent();
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Depth-first over this object and its descendants; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // "a/b/c" walks from the scene roots; a plain name finds any active object by that name.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Used by the runtime.
    bool CanWake() const;
    void PlaceInScene(Scene* scene);
    void SetActiveInHierarchyFlag(bool value) { activeInHierarchy_ = value; }
    void RemoveComponentEntry(Component* component, std::unique_ptr<Component>& out);
    Component* AddComponentInstance(std::unique_ptr<Component> component);
    Component* AdoptTransform(std::unique_ptr<Component> component);

  private:
    friend class Runtime;
    friend GameObject* Instantiate(const GameObject*, Transform*, bool);
    // The replacement takes the old transform's place in the hierarchy (and its local values).
    void ReplaceTransform(std::unique_ptr<Transform> replacement, bool keepLocalValues = true);
    template <typename T>
    static std::unique_ptr<Component> CloneAs(const Component& source) {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_unique<T>(static_cast<const T&>(source));
        } else {
            return nullptr;
        }
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    size_t runtimeSlot_ = 0;  // its place in the runtime's list of the objects it owns
};

// Copies an object tree (components through their copy constructors) and names the copy
// "<name>(Clone)". References between parts of the copied tree point into the copy. The copy
// wakes after the whole tree exists.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false);

// Deferred to the end of the frame (or until `delay` seconds of scaled time have passed).
void Destroy(Object* object, float delay = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

// ---- templates ----

template <typename T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>();
    T* component = owned.get();
    owned->cloner_ = &CloneAs<T>;
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(owned));
    } else {
        AddComponentInstance(std::move(owned));
    }
    return component;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent,
                                                        bool worldPositionStays) {
    const GameObject* source = original->gameObject();
    // The copy's component sits at the same index as the original's.
    size_t index = 0;
    while (source->components()[index].get() != original)
        ++index;
    GameObject* copy = Instantiate(source, parent, worldPositionStays);
    return dynamic_cast<T*>(copy->components()[index].get());
}

}  // namespace engine
