#pragma once
// dynamic_cast<T*> of a component, for the lookups that run in every frame (GetComponent and its
// kin, the UI's layout passes). A run-time cast compares the names of the classes on its way
// (one string comparison per class it passes), while the answer depends only on the component's
// concrete class: the offset from a component to its T part is the same for every object of that
// class, or there is no T part at all. So each concrete class is cast once (per thread and T) and
// its answer kept in a small open-addressing table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace detail {

// Concrete class -> offset of its T part, or kNone.
class CastOffsets {
  public:
    static constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();

    // The slot of `type`: its offset when `found`, else where it goes.
    std::ptrdiff_t* Find(const std::type_info* type, bool& found) {
        if (slots_.empty()) slots_.resize(32);
        const size_t mask = slots_.size() - 1;
        size_t i = Hash(type) & mask;
        while (slots_[i].type && slots_[i].type != type)
            i = (i + 1) & mask;
        found = slots_[i].type != nullptr;
        return &slots_[i].offset;
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset) {
        if (2 * (count_ + 1) > slots_.size()) Grow();
        const size_t mask = slots_.size() - 1;
        size_t i = Hash(type) & mask;
        while (slots_[i].type)
            i = (i + 1) & mask;
        slots_[i] = {type, offset};
        ++count_;
    }

  private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    static size_t Hash(const std::type_info* type) {
        return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9e3779b97f4a7c15ull >>
                                   40);
    }
    void Grow() {
        std::vector<Slot> old(std::max<size_t>(32, slots_.size() * 2));
        old.swap(slots_);
        count_ = 0;
        for (const Slot& s : old)
            if (s.type) Add(s.type, s.offset);
    }
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace detail

template <typename T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    thread_local detail::CastOffsets offsets;
    const std::type_info* type = &typeid(*component);
    auto* bytes = reinterpret_cast<char*>(component);
    bool found = false;
    std::ptrdiff_t offset = *offsets.Find(type, found);
    if (!found) {
        offset = detail::CastOffsets::kNone;
        if (T* cast = dynamic_cast<T*>(component))
            offset = reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(cast)) - bytes;
        offsets.Add(type, offset);
    }
    return offset == detail::CastOffsets::kNone ? nullptr : reinterpret_cast<T*>(bytes + offset);
}

}  // namespace engine
