/*
 * Creates a ball's highlight on first use and then only switches it on and off. The effect is a
 * child of the ball, so its starting world rotation is kept and restored at each showing.
 */
#include "table/balls/TargetBallCtl.h"

#include "core/DebugTools.h"
#include "engine/res/Resources.h"

void TargetBallCtl::ShowTargetEffect() {
    DebugTools::Log(DebugLogType::AIFrame, "ShowTargetEffect " + gameObject()->name());
    if (!targetEffect) {
        auto source = engine::Resources::Load<engine::GameObject>(kEffectTemplate);
        if (!source) return;
        engine::GameObject* effect = engine::Instantiate(source.get(), transform());
        effect->SetName("ctest");
        effect->transform()->SetLocalPosition(engine::Vector3::zero);
        // Kept in world space; a local rotation would turn with the ball.
        initQuaternion = effect->transform()->rotation();
        targetEffect = effect;
    }
    if (!isShowTragetEffetct) return;
    targetEffect->SetActive(true);
    targetEffect->transform()->SetRotation(initQuaternion);
}

void TargetBallCtl::HideTargetEffect() {
    if (targetEffect) targetEffect->SetActive(false);
}

void TargetBallCtl::DestoryTargetEffect() {
    if (targetEffect) engine::Destroy(targetEffect.Get());
}
