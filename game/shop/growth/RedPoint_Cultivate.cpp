/*
 * Lights the growth button's dot when an aid can be bought and scrolls the arrow picture with it.
 * Events set isShow through UpdateRedPoint, which calls Show or Hide; Update then reads isShow and
 * brings the arrow into line. The dot is hidden by alpha alone, so its object stays active and
 * goes on hearing events.
 */
#include "shop/growth/RedPoint_Cultivate.h"

#include "core/EventMgr.h"
#include "data/config/LocalData_User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "shop/growth/GrowthTools.h"

namespace {

constexpr GameEvent kHeard[] = {GameEvent::PO_AddGold, GameEvent::PO_UpLv_Telescope,
                                GameEvent::PO_UpLv_FreeBall, GameEvent::PO_UpLv_RegretBall};

}  // namespace

void RedPointBase::Show() {
    if (tw) tw->Kill();
    tw = nullptr;
    if (cg) cg->SetAlpha(1);
    isShow = true;
}

void RedPointBase::Hide() {
    if (tw) tw->Kill();
    tw = nullptr;
    if (cg) cg->SetAlpha(0);
    isShow = false;
}

void RedPoint_Cultivate::OnEnable() {
    for (GameEvent event : kHeard)
        EventMgr::Add(event, this, &RedPoint_Cultivate::OnChanged);
    UpdateRedPoint();
    engine::Transform* parent = transform()->parent();
    // The search takes in inactive objects, since this method itself switches the picture off and
    // a later enabling must find it again.
    upImage = parent ? parent->gameObject()->GetComponentInChildren<engine::ui::RawImage>(true) : nullptr;
    if (upImage) {
        upImage->gameObject()->SetActive(false);
    } else {
        engine::Log::Info("UPImage = null");
    }
}

void RedPoint_Cultivate::OnDisable() {
    for (GameEvent event : kHeard)
        EventMgr::Remove(event, this, &RedPoint_Cultivate::OnChanged);
}

void RedPoint_Cultivate::UpdateRedPoint() {
    const GrowthTools::Levels levels = GrowthTools::Current();
    const double gold = GrowthTools::Gold();
    const bool telescope = levels.telescope < LocalData_User::Limit_TelescopeLv &&
                           gold >= LocalData_User::GetTelescopeUpLvNeedGold(levels.telescope);
    // Level 8 still counts and 9 does not, the same bound as in the free-ball frame.
    const bool freeBall =
        levels.freeBall <= 8 && gold >= LocalData_User::GetFreeBallUpLvNeedGold(levels.freeBall);
    const bool regretBall = levels.regretBall < LocalData_User::Limit_RegretBallLv &&
                            gold >= LocalData_User::GetRegretBallUpLvNeedGold(levels.regretBall);
    if (telescope || freeBall || regretBall) {
        Show();
    } else {
        Hide();
    }
}

void RedPoint_Cultivate::Update() {
    if (!upImage) return;
    engine::GameObject* up = upImage->gameObject();
    if (isShow) {
        up->SetActive(true);
        engine::Rect uv = upImage->uvRect();
        // Half a picture height per second, whatever the frame rate: a frame of 0.02 s moves it by
        // 0.5 * 0.02 = 0.01.
        uv.y -= kScrollSpeed * engine::Time::deltaTime();
        upImage->SetUvRect(uv);
    } else if (up->activeSelf()) {
        // The activeSelf test lets this run once per hiding; the next scroll then starts from the
        // whole picture.
        upImage->SetUvRect({0, 0, 1, 1});
        up->SetActive(false);
    }
}
