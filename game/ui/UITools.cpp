/*
 * Both functions carry a scene point through the main camera to the screen and back through the UI
 * camera, the first to move an element there, the second to return the coordinates.
 */
#include "ui/UITools.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/PositionTranslater.h"
#include "ui/ResMgr.h"

void UITools::UIFollowWorldPoint(engine::ui::RectTransform* ui, const engine::Vector3& worldPoint) {
    ResMgr* res = ResMgr::Instance();
    if (!ui || !res || !res->MainCamera || !res->UICamera) return;
    engine::Vector3 screen = res->MainCamera->WorldToScreenPoint(worldPoint);
    // Drops the distance from the main camera, which means nothing to the UI camera.
    screen.z = 0;
    ui->SetPosition(res->UICamera->ScreenToWorldPoint(screen));
    // Must follow SetPosition, which can leave a depth offset from the canvas plane.
    engine::Vector3 anchored = ui->anchoredPosition3D();
    anchored.z = 0;
    ui->SetAnchoredPosition3D(anchored);
}

engine::Vector2 UITools::WorldToScreenPoint(const engine::Vector3& worldPoint) {
    static const PositionTranslater translater;
    ResMgr* res = ResMgr::Instance();
    if (!res || !res->MainCamera || !res->UICamera) return engine::Vector2::zero;
    engine::Vector3 mapped =
        translater.CalculateWorldPosition(res->MainCamera.Get(), worldPoint, res->UICamera.Get());
    return {mapped.x, mapped.y};
}
