/*
 * Applies the unlock and the shot lock to the joystick and the lock picture, setting the joystick
 * only when its state differs.
 */
#include "table/point/UIOpenCtl_AimingPoint.h"

#include "table/point/AimingPointCtl.h"

void UIOpenCtl_AimingPoint::UpdateUI() {
    const bool open = IsOpen(uiType);
    if (!aiming_ || aiming_->destroying()) aiming_ = GetComponent<AimingPointCtl>();
    const AimingPointCtl* aiming = aiming_.Get();
    if (joystick) {
        // Without an AimingPointCtl the unlock alone decides.
        const bool responds = open && !(aiming && aiming->isShotLocked);
        if (joystick->responds() != responds) joystick->SetResponds(responds);
    }
    if (lockImg) lockImg->SetActive(!open);
}
