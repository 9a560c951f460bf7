/*
 * Updates two kinds of helper object once per frame by writing straight to their transforms.
 */
#include "table/balls/BallCompanions.h"

#include "engine/core/GameObject.h"
#include "table/TableMatchState.h"
#include "table/balls/MainBallCtl.h"

void FollowMainBall::Update() {
    // Without a cue ball the object stays where it is.
    if (MainBallCtl* cue = TableMatchState::Get().GetMainBallCtl())
        transform()->SetPosition(cue->transform()->position());
}

void RotateCtl::Update() {
    transform()->Rotate(axis, -speed, engine::Space::Self);
}
