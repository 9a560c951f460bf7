/*
 * Copies the table's look onto an obstacle by material name. OnEnable subscribes to table changes
 * and also calls UpdateSkin at once, since a change made while the obstacle was disabled did not
 * reach it. UpdateSkin finds the sources on the current table and then overwrites the matching
 * materials in the obstacle's renderers.
 */
#include "table/obstacles/ObstacleSkin.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "table/TableCtl.h"
#include "table/TableMatchState.h"
#include "table/TableSkin.h"

namespace {

std::shared_ptr<engine::Material> FirstMaterial(const std::vector<engine::Ref<engine::MeshRenderer>>& list) {
    for (const auto& renderer : list)
        if (renderer) return renderer->sharedMaterial();
    return nullptr;
}

bool IsCopyOf(const engine::Material& copy, const std::shared_ptr<engine::Material>& source) {
    // For a source named Oak only the exact name "Oak (Instance)" matches, so renaming a copy cuts
    // it off from skin updates.
    return source && copy.name() == source->name() + " (Instance)";
}

}  // namespace

void ObstacleSkin::OnEnable() {
    EventMgr::Add(GameEvent::PO_SetTable, this, &ObstacleSkin::OnSetTable);
    UpdateSkin();
}

void ObstacleSkin::OnDisable() {
    EventMgr::Remove(GameEvent::PO_SetTable, this, &ObstacleSkin::OnSetTable);
}

void ObstacleSkin::UpdateSkin() {
    TableCtl* table = TableMatchState::Get().GetTableCtl();
    if (!table || !table->go_Table) return;
    TableSkin* skin = table->go_Table->GetComponent<TableSkin>();
    if (!skin) return;
    // Each source may be null on its own; the parts that need it then keep the look they have.
    const auto woodSource = FirstMaterial(skin->wood);
    const auto metalSource = FirstMaterial(skin->metal);
    const auto tainiSource = skin->taini ? skin->taini->sharedMaterial() : nullptr;
    for (engine::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        for (const auto& material : renderer->materials()) {
            if (!material) continue;
            if (IsCopyOf(*material, wood) && woodSource) {
                material->CopyPropertiesFromMaterial(*woodSource);
            } else if (IsCopyOf(*material, metal) && metalSource) {
                material->CopyPropertiesFromMaterial(*metalSource);
            } else if (IsCopyOf(*material, taini) && tainiSource) {
                material->CopyPropertiesFromMaterial(*tainiSource);
            }
        }
    }
}
