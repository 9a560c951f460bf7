/*
 * Creates, changes, searches, copies and retires the objects that make up a scene tree. The tree
 * itself is held by transforms, so walks go from a transform to its children and back to their
 * game objects. The runtime creates the objects and runs their waking, while each object owns its
 * components, with the transform in slot 0. Copying runs in fixed stages: clone the tree with
 * waking suspended, redirect its internal references, place it in a scene, compute its active
 * flags, then wake it. Two global counters let cached values notice changes to layers, own active
 * flags and component lists.
 */
#include "engine/core/GameObject.h"

#include <atomic>
#include <deque>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
// Instantiate hands over a vector on its own stack, so the recording has to end on every path
// before that vector goes away.
void BeginRefCopyRecording(std::vector<RefCopyRecord>* records);
void EndRefCopyRecording();
}  // namespace detail

GameObject* GameObject::Create(std::string name) {
    auto& rt = Runtime::Current();
    // While a template is being built, its objects belong to no scene.
    return rt.CreateObject(std::move(name), rt.BuildingTemplate() ? nullptr : &rt.ActiveScene());
}

GameObject* GameObject::CreateDetached(std::string name) {
    return Runtime::Current().CreateObject(std::move(name), nullptr);
}

// The transform is built by hand rather than through AddComponent, so its cloner and owner are set
// here. It must be the first entry: ReplaceTransform overwrites components_[0], and CopyTree
// treats index 0 as the transform.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->cloner_ = &CloneAs<Transform>;
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

// Popping from the back leaves the transform, at index 0, until last.
GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (!components_.empty())
        components_.pop_back();
}

// An object without a scene fails the first test, which keeps templates and half-built copies
// asleep.
bool GameObject::CanWake() const {
    return scene_ != nullptr && activeInHierarchy_ && IsAlive() && !destroying_ &&
           !Runtime::Current().WakeSuspended();
}

// Sets the scene of the whole subtree but leaves the scenes' root lists alone; callers add or
// remove the root themselves.
void GameObject::PlaceInScene(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_->children())
        child->gameObject()->PlaceInScene(scene);
}

namespace {
// Relaxed order is enough to count changes, but reading a new number does not by itself make other
// data written by that thread visible.
std::atomic<std::uint64_t> layerVersion{1};
void LayerChanged() {
    layerVersion.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// A layer outside 0 to 31 is logged and the old one stays. Setting the current layer again leaves
// the version untouched, so caches stay valid.
void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Errorf(
            "A game object can only be in one layer. The layer needs to be in the range [0...31], got {}",
            layer);
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    LayerChanged();
}

std::uint64_t GameObject::LayerVersion() {
    return layerVersion.load(std::memory_order_relaxed);
}

namespace {
std::atomic<std::uint64_t> structureVersion{1};
void StructureChanged() {
    structureVersion.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

std::uint64_t GameObject::StructureVersion() {
    return structureVersion.load(std::memory_order_relaxed);
}

// The object's own flag and the structure version change even under an inactive parent, but the
// runtime is told only when the parent is active. For example, enabling a child of an inactive
// parent sets activeSelf_ to true while activeInHierarchy_ stays false.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    StructureChanged();
    Transform* parent = transform_->parent();
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
    if (!parentActive) return;
    auto& rt = Runtime::Current();
    if (active) {
        rt.OnBecameActive(this);
    } else {
        rt.OnBecameInactive(this);
    }
}

// Takes ownership and sets the owner before anything can wake the component. During Instantiate
// waking is suspended, so clones added here wait for the final WakeTree. The raw pointer is taken
// first because the move empties the argument.
Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    StructureChanged();
    if (auto* b = dynamic_cast<Behaviour*>(c); b && CanWake()) Runtime::Current().WakeBehaviour(b);
    return c;
}

// Hands ownership to the caller through out, so the component outlives its removal from the list.
// If it is not found, out and the version stay as they were. Erasing shifts later components down
// one index.
void GameObject::RemoveComponentEntry(Component* component, std::unique_ptr<Component>& out) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == component) {
            out = std::move(*it);
            components_.erase(it);
            StructureChanged();
            return;
        }
    }
}

// Swaps in another transform without changing the object's place in the tree. Parent and child
// links are always taken from the old transform, so links a clone may have brought along are
// overwritten.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement, bool keepLocalValues) {
    Transform* old = transform_;
    replacement->gameObject_ = this;
    if (keepLocalValues) {
        replacement->localPosition_ = old->localPosition_;
        replacement->localRotation_ = old->localRotation_;
        replacement->localScale_ = old->localScale_;
    }
    replacement->parent_ = old->parent_;
    replacement->children_ = old->children_;
    for (Transform* child : replacement->children_)
        child->parent_ = replacement.get();
    if (old->parent_) {
        // Overwriting the pointer in place keeps the sibling order.
        for (auto& sibling : old->parent_->children_)
            if (sibling == old) sibling = replacement.get();
    }
    transform_ = replacement.get();
    // This assignment destroys the old transform, so it must follow every read of old and the
    // redirection of the pointers to it.
    components_[0] = std::move(replacement);
    Transform::HierarchyChanged();
}

namespace {
// Every active object of the loaded scenes, breadth-first per scene, until visit returns true.
template <typename Visit>
void VisitActiveBreadthFirst(Visit visit) {
    for (Scene* scene : Runtime::Current().LoadedScenes()) {
        std::deque<Transform*> queue;
        for (GameObject* root : scene->GetRootGameObjects())
            queue.push_back(root->transform());
        while (!queue.empty()) {
            Transform* t = queue.front();
            queue.pop_front();
            // Skipping an inactive object also skips its descendants, since its children are never
            // queued.
            if (!t->gameObject()->activeInHierarchy()) continue;
            if (visit(t->gameObject())) return;
            for (Transform* child : t->children())
                queue.push_back(child);
        }
    }
}
}  // namespace

// With a slash, the first part must name a root: "a/b/c" looks for root "a" and then "b/c" below
// it, and "/a" matches only a root. Without a slash, the name may match at any depth. An inactive
// match in the path form does not end the search, so a later root of the same name can still
// supply the result.
GameObject* GameObject::Find(std::string_view path) {
    auto& rt = Runtime::Current();
    if (path.find('/') != std::string_view::npos) {
        if (path.front() == '/') path.remove_prefix(1);
        auto slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (Scene* scene : rt.LoadedScenes()) {
            for (GameObject* root : scene->GetRootGameObjects()) {
                if (root->name() != rootName) continue;
                Transform* found = rest.empty() ? root->transform() : root->transform()->Find(rest);
                if (found && found->gameObject()->activeInHierarchy()) return found->gameObject();
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    VisitActiveBreadthFirst([&](GameObject* object) {
        if (object->name() != path) return false;
        found = object;
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitActiveBreadthFirst([&](GameObject* object) {
        if (object->CompareTag(tag)) out.push_back(object);
        return false;
    });
    return out;
}

// Takes the first match in breadth-first order, so an object nearer the root wins within a scene.
// The whole search runs even when the first object matches.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// ---- copying object trees ----

namespace {

// Copies one object and then its children, recording each original and its copy in map.
// Instantiate later uses those pairs to redirect references. The copies start with no scene.
GameObject* CopyTree(const GameObject* source, std::unordered_map<Object*, Object*>& map) {
    auto& rt = Runtime::Current();
    GameObject* copy = rt.CreateObject(source->name(), nullptr);
    map[const_cast<GameObject*>(source)] = copy;
    copy->SetTag(source->tag());
    copy->SetLayer(source->layer());
    // The copy's transform takes the source's local values and concrete type.
    const auto& sourceComponents = source->components();
    for (size_t i = 0; i < sourceComponents.size(); ++i) {
        const Component* c = sourceComponents[i].get();
        Component* made = nullptr;
        auto cloned = c->CloneComponent();
        // A component that cannot be cloned is left out of both the copy and the map, so
        // references to it keep pointing at the original.
        if (!cloned) {
            Log::Errorf("Instantiate: component {} of '{}' cannot be copied", c->TypeName(), source->name());
            continue;
        }
        if (i == 0) {
            made = copy->AdoptTransform(std::move(cloned));
        } else {
            made = copy->AddComponentInstance(std::move(cloned));
        }
        map[const_cast<Component*>(c)] = made;
    }
    for (Transform* child : source->transform()->children()) {
        GameObject* childCopy = CopyTree(child->gameObject(), map);
        // Attaching at the current child count appends, which keeps the children in source order.
        // Instantiate relies on that when it pairs the two trees by index.
        childCopy->transform()->AttachTo(copy->transform(), copy->transform()->childCount());
    }
    return copy;
}

}  // namespace

// The cloner is passed on explicitly so that a copy can itself be copied.
std::unique_ptr<Component> Component::CloneComponent() const {
    if (!cloner_) return nullptr;
    auto copy = cloner_(*this);
    if (copy) copy->cloner_ = cloner_;
    return copy;
}

// The component must be a Transform. Ownership moves by release and rewrap, as a base unique_ptr
// does not convert to a derived one. Local values are not kept, because the clone already carries
// the source's and the fresh transform's defaults would overwrite them.
Component* GameObject::AdoptTransform(std::unique_ptr<Component> component) {
    auto* t = dynamic_cast<Transform*>(component.get());
    component.release();
    ReplaceTransform(std::unique_ptr<Transform>(t), false);
    return t;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    auto& rt = Runtime::Current();
    std::unordered_map<Object*, Object*> map;
    std::vector<detail::RefCopyRecord> records;
    rt.SuspendWake();
    detail::BeginRefCopyRecording(&records);
    GameObject* copy = nullptr;
    try {
        copy = CopyTree(original, map);
    } catch (...) {
        // Both the recording and the suspension are undone before rethrowing, or they would
        // outlast this call.
        detail::EndRefCopyRecording();
        rt.ResumeWake();
        throw;
    }
    detail::EndRefCopyRecording();
    // References are redirected only now because one may point at an object copied later, such as
    // a root component referring to a child. Targets outside the copied tree are not in the map
    // and stay unchanged.
    for (auto& record : records) {
        Object* target = record.target(record.ref);
        auto it = map.find(target);
        if (it != map.end()) record.retarget(record.ref, it->second);
    }
    copy->SetName(original->name() + "(Clone)");
    // Every object of the copy keeps its original's own active flag, the children's too.
    std::function<void(const GameObject*, GameObject*)> keepActive = [&](const GameObject* from,
                                                                         GameObject* to) {
        // Written directly instead of through SetActive, which could notify the runtime about a
        // copy that has no place yet.
        to->activeSelf_ = from->activeSelf();
        const auto& fromChildren = from->transform()->children();
        const auto& toChildren = to->transform()->children();
        for (size_t i = 0; i < fromChildren.size() && i < toChildren.size(); ++i)
            keepActive(fromChildren[i]->gameObject(), toChildren[i]->gameObject());
    };
    keepActive(original, copy);

    // A parent that belongs to no scene gives a null scene, and the copy then stays asleep like
    // its parent.
    Scene* scene = parent ? parent->gameObject()->scene() : &rt.ActiveScene();
    copy->PlaceInScene(scene);
    if (parent) {
        copy->transform()->AttachTo(parent, parent->childCount());
        // World values are applied after attaching, since attaching gives them a new parent to be
        // measured against.
        if (worldPositionStays) {
            // The original's values are world values: keep the copy where the original is.
            copy->transform()->SetPosition(original->transform()->position());
            copy->transform()->SetRotation(original->transform()->rotation());
        }
    } else if (scene) {
        scene->AddRoot(copy);
    }
    // Flags of the whole copy follow its place, then it wakes as one tree.
    std::function<void(GameObject*, bool)> flag = [&](GameObject* object, bool parentActive) {
        // Parents are settled before children. If the copy's own flag is false, its children all
        // become inactive in the hierarchy even where their own flags are true.
        object->activeInHierarchy_ = parentActive && object->activeSelf_;
        for (Transform* child : object->transform()->children())
            flag(child->gameObject(), object->activeInHierarchy_);
    };
    flag(copy, !parent || parent->gameObject()->activeInHierarchy());
    // Waking must resume before CanWake is asked, because CanWake refuses while it is suspended.
    rt.ResumeWake();
    if (copy->CanWake()) rt.WakeTree(copy);
    return copy;
}

// Holds an outer suspension so that components wake with the requested position and rotation
// already set. This depends on suspensions nesting: the inner call's resume must leave this one in
// force. A null original goes straight to the other overload, which logs the error.
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original) return Instantiate(original, parent);
    auto& rt = Runtime::Current();
    rt.SuspendWake();
    GameObject* copy = nullptr;
    try {
        copy = Instantiate(original, parent, false);
    } catch (...) {
        rt.ResumeWake();
        throw;
    }
    if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
    rt.ResumeWake();
    if (copy && copy->CanWake()) rt.WakeTree(copy);
    return copy;
}

void Destroy(Object* object, float delay) {
    if (object) Runtime::Current().Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
    if (object) Runtime::Current().DestroyImmediate(object);
}

// The scene is read and the root removed from it before PlaceInScene overwrites that pointer. An
// object already kept is left alone, which avoids adding its root twice, and one without a scene
// skips the removal.
void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    auto& rt = Runtime::Current();
    // Only a root object can be kept: a child is kept with its root.
    Transform* root = object->transform()->root();
    GameObject* rootObject = root->gameObject();
    Scene* kept = &rt.DontDestroyScene();
    if (rootObject->scene() == kept) return;
    if (Scene* scene = rootObject->scene()) scene->RemoveRoot(rootObject);
    rootObject->PlaceInScene(kept);
    kept->AddRoot(rootObject);
}

}  // namespace engine
