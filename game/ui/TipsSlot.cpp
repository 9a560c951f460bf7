/*
 * Runs a toast from Init to its own destruction. Init picks the mode and text, hides the toast and
 * starts Play, which pops it in, waits and moves it out by mode. While enabled it also listens for
 * Power, which ends a telescope toast early through the stored coroutine handle.
 */
#include "ui/TipsSlot.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace {

constexpr float kPopTime = 0.5f;
constexpr float kNormalWait = 1.2f;
constexpr float kTelescopeWait = 2.0f;
constexpr float kLeaveTime = 0.5f;
constexpr float kLeaveTo = 100.0f;

}  // namespace

size_t Utf16Length(const std::string& text) {
    size_t units = 0;
    // Code points above 0xFFFF take a surrogate pair, so one such emoji counts as 2.
    for (char32_t c : engine::ui::DecodeUtf8(text))
        units += c > 0xFFFF ? 2 : 1;
    return units;
}

void TipsSlot::Init(const std::string& content) {
    if (content.empty()) {
        tipsMode = TipsMode::UseTelescope;
    } else if (text_content) {
        text_content->SetText(content);
        // The limit is exclusive: 19 units get size 56, 20 units get size 40.
        text_content->SetFontSize(Utf16Length(content) < kLargeFontMaxLength ? kLargeFontSize
                                                                             : kSmallFontSize);
    }
    // Play's tweens run towards 1, so scale and alpha must be zero before it starts.
    transform()->SetLocalScale(engine::Vector3::zero);
    if (cg) cg->SetAlpha(0);
    routine = StartCoroutine(Play());
}

engine::Routine TipsSlot::Play() {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (cg) engine::TweenFade(cg.Get(), 1, kPopTime)->SetEase(engine::Ease::OutBounce);
    engine::TweenScale(transform(), 1.0f, kPopTime)->SetEase(engine::Ease::OutBounce);
    const bool telescope = tipsMode == TipsMode::UseTelescope;
    co_await engine::WaitForSeconds(telescope ? kTelescopeWait : kNormalWait);
    // The target is an absolute anchored position, not an offset. With the wait before it, a
    // normal toast lives 1.2 + 0.5 = 1.7 s and a telescope toast 2.5 s.
    if (rect) {
        if (telescope) {
            engine::TweenAnchorPosX(rect, kLeaveTo, kLeaveTime);
        } else {
            engine::TweenAnchorPosY(rect, kLeaveTo, kLeaveTime);
        }
    }
    if (cg) engine::TweenFade(cg.Get(), 0, kLeaveTime);
    co_await engine::WaitForSeconds(kLeaveTime);
    engine::Destroy(gameObject());
}

void TipsSlot::OnEnable() {
    EventMgr::Add(GameEvent::Power, this, &TipsSlot::OnPower);
}

void TipsSlot::OnDisable() {
    EventMgr::Remove(GameEvent::Power, this, &TipsSlot::OnPower);
}

void TipsSlot::OnPower(const std::any&) {
    if (tipsMode != TipsMode::UseTelescope) return;
    // Stops the sequence first, so Play does not go on to its leave tweens.
    StopCoroutine(routine);
    engine::Destroy(gameObject());
}
