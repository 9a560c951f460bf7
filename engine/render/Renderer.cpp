/*
 * Keeps a renderer's materials and decides when it needs private copies. materials_ and owned_ run
 * in parallel: owned_[i] says whether slot i already belongs to this renderer alone, so each
 * change of one must keep the other's size. The shared setters clear the flags, and the first
 * non-const read of a slot copies its material and sets the flag.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      sortingOrder(other.sortingOrder),
      sortingLayerName(other.sortingLayerName),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      probeAnchor(other.probeAnchor),
      materials_(other.materials_),
      owned_(other.materials_.size(), false) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

// Replaces the first slot only and leaves later ones as they are; an empty list gets a slot even
// for a null material.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

// The index must be below materials_.size(). A material named "Wood" is replaced in its slot by a
// copy named "Wood (Instance)"; later calls return that copy.
std::shared_ptr<Material> Renderer::Own(size_t index) {
    auto& slot = materials_[index];
    if (!slot) return nullptr;
    if (!owned_[index]) {
        auto copy = std::make_shared<Material>(*slot);
        copy->SetName(slot->name() + " (Instance)");
        slot = std::move(copy);
        owned_[index] = true;
    }
    return slot;
}

std::shared_ptr<Material> Renderer::material() {
    return materials_.empty() ? nullptr : Own(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Slot 0 exists by now, since SetSharedMaterial adds it when the list was empty.
    owned_[0] = materials_[0] != nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(materials_.size());
    for (size_t i = 0; i < materials_.size(); ++i)
        out.push_back(Own(i));
    return out;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), true);
}

Bounds Renderer::bounds() const {
    return Bounds(transform()->position(), Vector3::zero);
}

Bounds Renderer::WorldBounds(const Bounds& local) const {
    const Transform* t = transform();
    Vector3 lo = local.min(), hi = local.max();
    Bounds out(t->TransformPoint(lo), Vector3::zero);
    // Each bit of i picks the low or high side of one axis: i = 5 (binary 101) gives hi.x, lo.y,
    // hi.z. All eight corners are needed because under a rotation the two extreme ones no longer
    // bound the box.
    for (int i = 1; i < 8; ++i) {
        Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        out.Encapsulate(t->TransformPoint(corner));
    }
    return out;
}

}  // namespace engine
