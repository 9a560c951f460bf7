/*
 * Ties the map's entry button to normal-stage progress and makes the child images of another
 * object pulse. Awake sets the button from the progress already made, and the win event subscribed
 * in OnEnable reveals it when the deciding stage is won during play.
 */
#include "map/special/SpecialStageCtrl.h"

#include <cmath>

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "map/MapTools.h"
#include "map/special/SpecialStageWindow.h"

void SpecialStageCtrl::Awake() {
    if (OpenSpecialStageWindow_btn)
        OpenSpecialStageWindow_btn->onClick.AddListener(this, &SpecialStageCtrl::OpenWindow);
    // A player past stage 20 has the mode already.
    if (OpenSpecialStageWindow_btn)
        OpenSpecialStageWindow_btn->gameObject()->SetActive(MapTools::NormalStageProgress() >=
                                                            kOpeningPayload);
}

void SpecialStageCtrl::OnEnable() {
    EventMgr::Add(GameEvent::NormalStageWinReturnMap, this, &SpecialStageCtrl::OnNormalStageWinReturnMap);
}

void SpecialStageCtrl::OnDisable() {
    EventMgr::Remove(GameEvent::NormalStageWinReturnMap, this, &SpecialStageCtrl::OnNormalStageWinReturnMap);
}

// A payload that is not an int gives a null pointer here and is ignored, as is a stage number
// other than 21.
void SpecialStageCtrl::OnNormalStageWinReturnMap(const std::any& arg) {
    const int* stage = std::any_cast<int>(&arg);
    if (!stage || *stage != kOpeningPayload) return;
    if (OpenSpecialStageWindow_btn) OpenSpecialStageWindow_btn->gameObject()->SetActive(true);
    // The button is now shown, so further wins need no handling. OnEnable subscribes again later,
    // and a repeat merely activates the button once more.
    EventMgr::Remove(GameEvent::NormalStageWinReturnMap, this, &SpecialStageCtrl::OnNormalStageWinReturnMap);
}

void SpecialStageCtrl::OpenWindow() {
    MapTools::ClickSound();
    SpecialStageWindow::OpenNew();
}

void SpecialStageStarCtr::Update() {
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        auto* image = child->gameObject()->GetComponent<engine::ui::Image>();
        if (!image) continue;
        // The pulse follows the z component of the child's rotation, which is not changed here, so
        // something else must turn the child. At z = 0, b is 1: full size and opaque. At b = 0.5
        // the image has half its size but an alpha of 0.125, so it fades faster than it shrinks.
        const float b = std::cos(5 * child->localRotation().z);
        child->SetLocalScale({b, b, 1});
        image->SetColor({1, 1, 1, b * b * b});
    }
}
