/*
 * Shows the telescope stock as a row of charges that a coroutine switches on one after another.
 * Enabling and each stock event restart the whole display, which first stops the running coroutine
 * and its tweens so that two passes never work on the same images. The coroutine ends by starting
 * an endless blink, and the red light runs on a tween of its own.
 */
#include "hud/aids/TelescopeUI.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"

namespace {

int TelescopeCount() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->Telescope() : 0;
}

void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
    engine::Color color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace

const std::array<engine::Color, 5> TelescopeUI::colorList = {
    engine::Color{1, 0, 0, 1}, engine::Color{1, 0.78f, 0, 1}, engine::Color{0.76f, 1, 0, 1},
    engine::Color{0, 1, 0, 1}, engine::Color{0, 1, 0, 1}};

void TelescopeUI::OnEnable() {
    EventMgr::Add(GameEvent::PO_AddTelescope, this, &TelescopeUI::OnAddTelescope);
    Refresh();
}

void TelescopeUI::OnDisable() {
    EventMgr::Remove(GameEvent::PO_AddTelescope, this, &TelescopeUI::OnAddTelescope);
}

void TelescopeUI::Refresh() {
    if (charge.IsValid()) StopCoroutine(charge);
    if (tw) tw->Kill(true);
    charge = StartCoroutine(Charge());
    if (tw_RedLight) tw_RedLight->Kill(true);
    tw_RedLight = nullptr;
    if (!redLight) return;
    // Alpha starts at 0 so that the pulse rises from dark, and so that with two or more telescopes
    // the light stays invisible.
    SetAlpha(redLight.Get(), 0);
    if (TelescopeCount() <= 1)
        tw_RedLight = engine::TweenFade(redLight.Get(), 1, kBlinkTime)
                          ->SetEase(engine::Ease::Linear)
                          ->SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Routine TelescopeUI::Charge() {
    const int n = TelescopeCount();
    if (fristImg) fristImg->SetColor(engine::Color::white);
    // Needs a count of at least 1, as colour 1 sits at index 0. The callers keep to this: one
    // tests n, the other counts after switching a charge on.
    const auto colourOf = [](int count) { return colorList[static_cast<size_t>(count - 1)]; };
    for (size_t i = 0; i < imgList.size(); ++i) {
        engine::ui::Graphic* image = imgList[i].Get();
        if (!image) continue;
        const bool counted = static_cast<int>(i) < n;
        // Charges that are already on take the final colour at once; this also sets their alpha to
        // 1 after an earlier blink.
        if (n > 0 && n <= static_cast<int>(colorList.size())) image->SetColor(colourOf(n));
        if (counted && !image->gameObject()->activeSelf()) {
            image->gameObject()->SetActive(true);
            int active = 0;
            for (const auto& other : imgList)
                if (other && other->gameObject()->activeSelf()) ++active;
            // The whole row is recoloured for the number now visible. From an empty row with n = 3
            // it turns red, then orange, then yellow-green, with a pause after each new charge.
            if (active <= static_cast<int>(colorList.size()))
                for (const auto& other : imgList)
                    if (other) other->SetColor(colourOf(active));
            co_await engine::WaitForSeconds(kChargeInterval);
        } else if (!counted) {
            // Surplus charges go off without a pause, so a falling count shows at once.
            image->gameObject()->SetActive(false);
        }
    }
    // The last active charge in list order blinks; with none active, fristImg does.
    engine::ui::Graphic* last = fristImg.Get();
    for (const auto& image : imgList)
        if (image && image->gameObject()->activeSelf()) last = image.Get();
    if (last)
        tw = engine::TweenFade(last, 0, kBlinkTime)
                 ->SetEase(engine::Ease::Linear)
                 ->SetLoops(-1, engine::LoopType::Yoyo);
}
