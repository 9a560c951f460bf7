/*
 * Registers the builder that makes the selection marker from code under the template name
 * EditorHand uses.
 */
#include "editor/markers/EditorMarkerTemplates.h"

#include "editor/markers/EditorHand.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "table/templates/TableLook.h"

namespace {

// A cyan halo on the cloth under the selected object.
engine::GameObject* BuildEditorHand() {
    engine::GameObject* root = engine::GameObject::Create("EditorHand");
    // The cylinder is flattened to a height scale of 0.01 and lowered by 0.47, so it shows as a
    // disc beneath the object.
    TableLook::Part("Halo", root->transform(), engine::PrimitiveType::Cylinder, {0, -0.47f, 0},
                    {1.7f, 0.01f, 1.7f},
                    TableLook::Flat("EditorHand", TableLook::Hex(0x5AFFF9, 0.85f), 0.4f));
    root->AddComponent<EditorHand>();
    return root;
}

}  // namespace

void RegisterEditorMarkerTemplates() {
    engine::Templates::Register(EditorHand::kTemplate, BuildEditorHand);
}
