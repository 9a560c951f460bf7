/*
 * Builds the cue, its three guide lines and the touch object under one parent, and wires them
 * together. The lines are instantiated first because the cue takes its material controllers from
 * them. Each controller then gets its line's own material, after which the object ball's rebound
 * is moved to a tint material shared with the aim sphere's ring. The cue object is handed back
 * inactive.
 */
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/res/Resources.h"
#include "table/cue/CueCtl.h"
#include "table/cue/CueTemplates.h"
#include "table/cue/LineTextures.h"
#include "table/lines/LineCtl.h"
#include "table/lines/LineLooks.h"
#include "table/lines/MainBallLineCtl.h"
#include "table/lines/TargetBallineCtl.h"
#include "table/templates/TableLook.h"
#include "table/touch/TouchCtl.h"

using engine::GameObject;

namespace {

// Gives null when the template cannot be loaded; BuildCueScene checks for that.
GameObject* Make(const char* path, engine::Transform* parent) {
    auto source = engine::Resources::Load<GameObject>(path);
    return source ? engine::Instantiate(source.get(), parent) : nullptr;
}

}  // namespace

CueSceneObjects BuildCueScene(engine::Transform* parent) {
    CueSceneObjects scene;
    GameObject* aim = Make(CueTemplatePaths::AimLine, parent);
    GameObject* target = Make(CueTemplatePaths::TargetLine, parent);
    GameObject* tangent = Make(CueTemplatePaths::TangentLine, parent);
    // All three lines are needed, so if one is absent the result goes back before any field is
    // set.
    if (!aim || !target || !tangent) return scene;
    scene.aimLine = aim->GetComponent<LineCtl>();
    scene.targetLine = target->GetComponent<TargetBallineCtl>();
    scene.tangentLine = tangent->GetComponent<MainBallLineCtl>();
    scene.tangentLine->aimLine = scene.aimLine;
    scene.tangentLine->targetLineCtl = scene.targetLine;

    GameObject* cueObject = GameObject::Create("Cue");
    // Made inactive before the component is added, so the fields below are filled in before the
    // cue is switched on.
    cueObject->SetActive(false);
    if (parent) cueObject->transform()->SetParent(parent, false);
    scene.cue = cueObject->AddComponent<CueCtl>();
    CueCtl* cue = scene.cue;
    cue->lineMaterialCtl_main = aim->GetComponent<LineMaterialCtl>();
    cue->lineMaterialCtl_target = target->GetComponent<LineMaterialCtl>();
    cue->lineMaterialCtl_reflexLine = scene.aimLine->reflexLine->GetComponent<LineMaterialCtl>();
    cue->lineMaterialCtl_reflexLine2 = scene.targetLine->reflexLine->GetComponent<LineMaterialCtl>();
    // Each line tiles its own copy of its material.
    for (LineMaterialCtl* tiled :
         {cue->lineMaterialCtl_main.Get(), cue->lineMaterialCtl_target.Get(),
          cue->lineMaterialCtl_reflexLine.Get(), cue->lineMaterialCtl_reflexLine2.Get()})
        if (tiled && tiled->line) tiled->material_line = tiled->line->material();
    // The very material the object-ball line draws with, so the texture and colour RayCastBag sets
    // show on that line.
    cue->material_targetLine = cue->lineMaterialCtl_target->material_line;
    cue->_lineTexture = LineTextures::Make();
    // The pocket hint tints the object ball's rebound and the ring under the ghost ball.
    cue->material_reflexLine = TableLook::Flat("ReflexLine", engine::Color::white, 0);
    cue->material_reflexLine->SetColor("_TintColor", engine::Color(1, 1, 1, 0.5f));
    scene.targetLine->reflexLine->SetSharedMaterial(cue->material_reflexLine);
    // Must follow the loop above, which would otherwise put the line's own copy back. With one
    // shared material, a single _TintColor change recolours both rebound and ring.
    cue->lineMaterialCtl_reflexLine2->material_line = cue->material_reflexLine;
    if (auto* ring = scene.aimLine->aimSphere->transform()->Find("Ring"))
        ring->gameObject()->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(cue->material_reflexLine);

    GameObject* touch = GameObject::Create("TouchCtl");
    if (parent) touch->transform()->SetParent(parent, false);
    scene.touch = touch->AddComponent<TouchCtl>();
    return scene;
}
