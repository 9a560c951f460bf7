/*
 * Keeps a list of enabled virtual cameras for each Runtime, which enabling and disabling maintain
 * and Live searches for the winner.
 */
#include "engine/kit/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "engine/core/RuntimeLocal.h"

namespace engine::kit {
namespace {

// The active and enabled virtual cameras, in the order they were enabled.
struct VirtualCameraRegistry {
    explicit VirtualCameraRegistry(Runtime&) {}
    std::vector<Ref<VirtualCamera>> cameras;
};

}  // namespace

VirtualCamera* VirtualCamera::Live() {
    // Find makes no list when none exists, so a mere query creates no state.
    auto* registry = RuntimeLocal<VirtualCameraRegistry>::Find();
    if (!registry) return nullptr;
    VirtualCamera* live = nullptr;
    // The >= lets later entries win ties: priorities 10, 20, 20 choose the third.
    for (const Ref<VirtualCamera>& camera : registry->cameras)
        if (camera && (!live || camera->priority >= live->priority)) live = camera.Get();
    return live;
}

void VirtualCamera::OnEnable() {
    RuntimeLocal<VirtualCameraRegistry>::Get().cameras.emplace_back(this);
}

void VirtualCamera::OnDisable() {
    auto& cameras = RuntimeLocal<VirtualCameraRegistry>::Get().cameras;
    // Entries whose camera is gone are dropped too.
    std::erase_if(cameras, [this](const Ref<VirtualCamera>& c) { return !c || c.Get() == this; });
}

}  // namespace engine::kit
