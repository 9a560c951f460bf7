#pragma once
// Object identity and weak references.
//
// Every engine object (game objects and components) has a name, an instance id and a small shared
// "life" block that is cleared when the object is destroyed. `Ref<T>` holds that block and reads as
// null once the object is gone, which is how the game asks "is it still there".
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object;

struct ObjectLife {
    Object* object = nullptr;
};

// Thrown when code dereferences a Ref whose object is gone; the frame loop logs it and goes on.
class NullReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Object {
  public:
    explicit Object(std::string name = {});
    // A copy is a new object: it gets a fresh id and life; only the name is copied.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    bool IsAlive() const { return life_->object != nullptr; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

  protected:
    // Turns every Ref to this object into null. Called once when the object is destroyed.
    void MarkDestroyed() { life_->object = nullptr; }

  private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<ObjectLife> life_;
};

namespace detail {
// While an object tree is being copied, every Ref copied into the copy is recorded so that
// references into the copied tree can afterwards be pointed at the copies.
struct RefCopyRecord {
    void* ref;
    void (*retarget)(void* ref, Object* newTarget);
    Object* (*target)(void* ref);
};
void RecordRefCopy(const RefCopyRecord& record);
void ForgetRefCopy(void* ref);
bool IsRecordingRefCopies();
}  // namespace detail

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : life_(object ? object->Life() : nullptr), ptr_(object) {}
    Ref(const Ref& other) : life_(other.life_), ptr_(other.ptr_) { Record(); }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}
    Ref& operator=(const Ref& other) = default;
    ~Ref() {
        if (detail::IsRecordingRefCopies()) detail::ForgetRefCopy(this);
    }

    T* Get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

  private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw NullReferenceError("The object of type Ref has been destroyed or was never set");
        return p;
    }
    void Record() {
        if (detail::IsRecordingRefCopies() && ptr_)
            detail::RecordRefCopy({this, &Ref::Retarget, &Ref::Target});
    }
    static void Retarget(void* self, Object* target) {
        auto* ref = static_cast<Ref*>(self);
        *ref = Ref(dynamic_cast<T*>(target));
    }
    static Object* Target(void* self) {
        T* p = static_cast<Ref*>(self)->Get();
        return p ? static_cast<Object*>(p) : nullptr;
    }

    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

// A readable class name of a polymorphic object (demangled, without namespaces).
std::string TypeNameOf(const std::type_info& type);

}  // namespace engine
