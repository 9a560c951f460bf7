/*
 * Keeps a raycaster in the UIRegistry while it is enabled, which is where EventSystem::RaycastAll
 * finds it.
 */
#include "engine/ui/events/BaseRaycaster.h"

#include "engine/ui/UIRegistry.h"

namespace engine::ui {

void BaseRaycaster::OnEnable() {
    UIBehaviour::OnEnable();
    UIRegistry::Current().AddRaycaster(this);
}

void BaseRaycaster::OnDisable() {
    UIBehaviour::OnDisable();
    UIRegistry::Current().RemoveRaycaster(this);
}

}  // namespace engine::ui
