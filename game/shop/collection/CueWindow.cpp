/*
 * Builds the list of cue slots and the large view of the equipped cue. OnEnable makes the slots
 * anew from the cue table, shows the cue and then raises Guide_OpenCueWindow, so the slots exist
 * by the time the guide event goes out. Later PO_SetCue events replace only the large cue, since
 * each slot listens for itself.
 */
#include "shop/collection/CueWindow.h"

#include "core/EventMgr.h"
#include "data/config/LocalData_Cue.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "shop/collection/CollectionTools.h"

namespace {

// Walks the whole tree, so that no nested part of the model keeps its prefab's layer.
void SetLayerInChildren(engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (int i = 0; i < go->transform()->childCount(); ++i)
        SetLayerInChildren(go->transform()->GetChild(i)->gameObject(), layer);
}

}  // namespace

void CueWindow::OnEnable() {
    EventMgr::Add(GameEvent::PO_SetCue, this, &CueWindow::OnSetCue);
    BuildSlots();
    ShowCue();
    EventMgr::Tigger(GameEvent::Guide_OpenCueWindow);
}

void CueWindow::OnDisable() {
    EventMgr::Remove(GameEvent::PO_SetCue, this, &CueWindow::OnSetCue);
}

void CueWindow::BuildSlots() {
    // Destroyed at once, so old slots are gone from the container before new ones join it.
    for (auto& slot : cueSlotList)
        if (slot) engine::DestroyImmediate(slot->gameObject());
    cueSlotList.clear();
    if (!container || !slotTemplate) return;
    for (const auto& [id, row] : LocalData_Cue::Instance().CueDict) {
        engine::GameObject* made = engine::Instantiate(slotTemplate.Get(), container.Get());
        made->SetActive(true);
        auto* slot = made->GetComponent<CueSlot>();
        if (!slot) continue;
        slot->Init(row);
        cueSlotList.push_back(slot);
    }
    // The container's height follows the slots made: 10 slots give 10 * 162 = 1620.
    if (auto* rect = engine::ui::RectOf(container->gameObject()))
        rect->SetSizeDelta({0, kSlotHeight * static_cast<float>(cueSlotList.size())});
}

// A negative index gives null as well.
CueSlot* CueWindow::GetSlot(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= cueSlotList.size()) return nullptr;
    return cueSlotList[static_cast<size_t>(index)].Get();
}

void CueWindow::ShowCue() {
    const int cueID = CollectionTools::EquippedCue();
    // The old model goes first and go_cue is cleared, so a cue without a model is left with its
    // picture alone.
    if (go_cue) engine::DestroyImmediate(go_cue.Get());
    go_cue = nullptr;
    if (cueArt) cueArt->Show(cueID, false);
    engine::GameObject* made = CueAndTableArt::MakeCueModel(cueID, cueContainer.Get());
    if (!made) return;
    SetLayerInChildren(made, engine::ui::kUILayer);
    // The true argument includes inactive particle systems. Their scale is set to 0.2 outright,
    // not multiplied by it, and the model is activated only after this setup.
    for (auto* particles : made->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->transform()->SetLocalScale(engine::Vector3::one * kParticleScale);
    made->transform()->SetLocalPosition(kModelPosition);
    made->SetActive(true);
    go_cue = made;
}
