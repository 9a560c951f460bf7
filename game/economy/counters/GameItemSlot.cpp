/*
 * Fills a reward slot in one of several looks and doubles its shown count on a daily reward event.
 * The Init overloads set icon and count, and InitPoints switches the slot to the points badge.
 * Only the overload taking an item ID adds the cue bonus to gold. The doubling works on the
 * displayed text, so it depends on which overload wrote it.
 */
#include "economy/counters/GameItemSlot.h"

#include <charconv>
#include <string>

#include "core/EventMgr.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_CueInfo.h"
#include "economy/counters/ItemIcon.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

namespace {

// The number before the "%" of the equipped cue's gold text; 0 without a cue or a number.
float CueGoldPercent() {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return 0;
    auto cue = LocalData_CueInfo::Instance().GetCue(player->NowCueID());
    if (!cue) return 0;
    // Without a "%" find gives npos and substr keeps the whole text, so "12%" and "12" both yield
    // "12".
    const std::string number = cue->Gold.substr(0, cue->Gold.find('%'));
    float percent = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), percent);
    // The number must fill the whole prefix: "12 %" leaves a space unread and "+5%" fails on its
    // sign, so both are logged and count as no bonus.
    if (error != std::errc() || end != number.data() + number.size()) {
        engine::Log::Errorf("GameItemSlot: cue {} has no gold bonus in \"{}\"", player->NowCueID(),
                            cue->Gold);
        return 0;
    }
    return percent;
}

}  // namespace

void GameItemSlot::OnEnable() {
    EventMgr::Add(GameEvent::GetRewordDouble, this, &GameItemSlot::OnRewordDouble);
}

void GameItemSlot::OnDisable() {
    EventMgr::Remove(GameEvent::GetRewordDouble, this, &GameItemSlot::OnRewordDouble);
}

int64_t GameItemSlot::GoldWithCueBonus(int64_t count) {
    // With a 50 percent cue, 101 gold gives 1.5 × 101 = 151.5, shown as 151. A float holds whole
    // numbers exactly only up to 16777216, so larger counts can shift by some units even without a
    // bonus.
    const float shown = (CueGoldPercent() / 100.0f + 1.0f) * static_cast<float>(count);
    return static_cast<int64_t>(shown);
}

void GameItemSlot::Init(std::shared_ptr<engine::Sprite> icon, int num) {
    if (img_icon) {
        // The pivot is read before the sprite is moved away on the next line. A null icon leaves
        // the pivot as it was.
        if (icon) img_icon->rectTransform()->SetPivot({icon->pivotX, icon->pivotY});
        img_icon->SetSprite(std::move(icon));
        img_icon->SetNativeSize();
    }
    if (!text_count) return;
    // Plain digits, unlike the gold format of the other overloads, so OnRewordDouble can read any
    // such count back.
    text_count->SetText(std::to_string(num));
    text_count->SetFontSize(kCountFontSize);
}

void GameItemSlot::Init(int itemID, int64_t count) {
    ItemIcon::Show(img_icon.Get(), itemID, true);
    if (itemID == GameItemIds::Gold) count = GoldWithCueBonus(count);
    if (text_count) text_count->SetText(Tools::Convert_Gold(count));
}

void GameItemSlot::Init(int64_t count) {
    if (img_icon) {
        // The gold icon at its native size; the pivot stays.
        const engine::Vector2 pivot = img_icon->rectTransform()->pivot();
        ItemIcon::Show(img_icon.Get(), GameItemIds::Gold, true);
        img_icon->rectTransform()->SetPivot(pivot);
    }
    if (text_count) text_count->SetText(Tools::Convert_Gold(count));
}

void GameItemSlot::InitPoints(int Num) {
    // The Init overloads do not reactivate these two objects or restore the background colour, so
    // a slot turned into a badge keeps that look.
    if (Color_Object) Color_Object->SetActive(false);
    if (go_image) go_image->SetActive(false);
    if (go_redBag) {
        go_redBag->SetActive(true);
        if (auto* image = go_redBag->GetComponent<engine::ui::Image>()) image->SetNativeSize();
        go_redBag->transform()->SetLocalScale({0.6f, 0.6f, 1});
    }
    if (textBG_Image) textBG_Image->SetColor({0, 0, 0, 0});
    if (text_count) {
        text_count->SetText(std::to_string(Num));
        text_count->transform()->SetLocalPosition({0, -8, 0});
    }
    if (img_icon) img_icon->gameObject()->SetActive(false);
}

void GameItemSlot::SetCountTransform() {
    // InitPoints also places the count, so whichever of the two is called last decides its
    // position.
    if (text_count) text_count->transform()->SetLocalPosition({0, -80, 0});
    if (textBG_Image) textBG_Image->transform()->SetLocalPosition({0, -80, 0});
}

void GameItemSlot::SetHook(bool active) {
    if (go_hook) go_hook->SetActive(active);
}

void GameItemSlot::Close() {
    engine::Destroy(gameObject());
}

void GameItemSlot::OnRewordDouble(const std::any&) {
    if (!text_count) return;
    engine::Ref<engine::ui::Text> text = text_count;
    // The callback holds the text rather than this, and tests it again because it may be gone once
    // the pulse ends. A shown "250" grows to 1.2 times its size, becomes "500", then shrinks back.
    // The shrink runs even when the text could not be doubled.
    engine::TweenScale(text->transform(), kPulseScale, kPulseTime)->OnComplete([text] {
        if (!text) return;
        const std::string shownText = text->text();
        int64_t shown = 0;
        auto [end, error] = std::from_chars(shownText.data(), shownText.data() + shownText.size(), shown);
        if (error != std::errc() || end != shownText.data() + shownText.size()) {
            // A gold-format count (such as 120.0K) is no whole number.
            engine::Log::Errorf("GameItemSlot: the count \"{}\" is no whole number; it is not doubled",
                                shownText);
        } else {
            text->SetText(std::to_string(shown * 2));
        }
        engine::TweenScale(text->transform(), 1.0f, kPulseTime);
    });
}
