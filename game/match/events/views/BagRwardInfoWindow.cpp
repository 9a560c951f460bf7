/*
 * Show picks one of two frames through openType, hides both, then grows the chosen one from its
 * HUD point to the middle; Hide plays that flight backwards. Hide reads the openType that Show
 * stored, so the frame flying back is the one last opened.
 */
#include "match/events/views/BagRwardInfoWindow.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/AudioMgr.h"

namespace {

constexpr float kFlyTime = 0.5f;
constexpr float kCloseFade = 0.5f;

engine::ui::RectTransform* RectOf(engine::GameObject* go) {
    return go ? dynamic_cast<engine::ui::RectTransform*>(go->transform()) : nullptr;
}

}  // namespace

engine::GameObject* BagRwardInfoWindow::OpenFrame() const {
    return openType == OpenType::Frame1 ? frame1.Get() : frame2.Get();
}

engine::Transform* BagRwardInfoWindow::FlyPoint() const {
    return openType == OpenType::Frame1 ? flyTelescopePos.Get() : flyProdictionPos.Get();
}

void BagRwardInfoWindow::Show(OpenType type) {
    openType = type;
    WindowBase::Show(false, kFadeTime);
    if (frame1) frame1->SetActive(false);
    if (frame2) frame2->SetActive(false);
    engine::GameObject* frame = OpenFrame();
    if (!frame) return;
    frame->SetActive(true);
    // The frame has to stand on its HUD point at zero scale before the tweens are made, as they
    // run from where it is.
    if (engine::Transform* from = FlyPoint()) frame->transform()->SetPosition(from->position());
    frame->transform()->SetLocalScale(engine::Vector3::zero);
    if (auto* rect = RectOf(frame)) engine::TweenAnchorPos(rect, engine::Vector2::zero, kFlyTime);
    engine::TweenScale(frame->transform(), 1.0f, kFlyTime);
}

void BagRwardInfoWindow::Hide(bool isFade, float fadeTime, std::function<void()> call) {
    WindowBase::Hide(isFade, fadeTime, std::move(call));
    engine::GameObject* frame = OpenFrame();
    if (!frame) return;
    if (engine::Transform* to = FlyPoint()) engine::TweenMove(frame->transform(), to->position(), kFlyTime);
    // The callback runs half a second later, so it holds a Ref and tests it in case the frame is
    // gone by then.
    engine::Ref<engine::GameObject> closing(frame);
    engine::TweenScale(frame->transform(), 0.0f, kFlyTime)->OnComplete([closing] {
        if (!closing) return;
        if (auto* rect = RectOf(closing.Get())) rect->SetAnchoredPosition(engine::Vector2::zero);
        closing->transform()->SetLocalScale(engine::Vector3::one);
    });
}

void BagRwardInfoWindow::OnBtn_Close() {
    if (auto* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
    // The fade lasts as long as the flight (0.5 s each).
    Hide(true, kCloseFade);
}
