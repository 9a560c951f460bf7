/*
 * Shows a balance as short text and rolls it from the old number to the new one on each change
 * event. Start subscribes and also sets oldNum, from which the first roll starts. The event's
 * payload is ignored: the amount is read from CurrentValue each time.
 */
#include "economy/counters/TopBarCounter.h"

#include <cmath>

#include "core/EventMgr.h"
#include "engine/tween/Tweens.h"

void TopBarCounter::Awake() {
    if (engine::ui::Button* button = CounterButton())
        button->onClick.AddListener(this, &TopBarCounter::OnButton);
}

void TopBarCounter::Start() {
    EventMgr::Add(CounterEvent(), this, &TopBarCounter::OnValueChanged);
    oldNum = CurrentValue();
    if (_text) _text->SetText(calc(oldNum));
}

void TopBarCounter::OnValueChanged(const std::any&) {
    const int64_t now = CurrentValue();
    // Two rolls at once would write the same text by turns, so the running one stops first.
    if (roll_) roll_->Kill();
    // Doubles keep every 64-bit balance of the game exact enough for the compact text.
    auto shown = std::make_shared<double>(static_cast<double>(oldNum));
    // The setter holds its own references to the text and the shown number and does not use this
    // counter.
    engine::Ref<engine::ui::Text> text = _text;
    roll_ = engine::Tweens::To<double>([shown] { return *shown; },
                                       [shown, text](double v) {
                                           *shown = v;
                                           // Floored, so that a roll up to 2000 shows 1k at 1999.7
                                           // and 2k only on arrival.
                                           if (text) text->SetText(calc(static_cast<int64_t>(std::floor(v))));
                                       },
                                       static_cast<double>(now), kRollTime);
    roll_->SetTarget(this);
    // Set at once, not at the roll's end: a change halfway from 100 to 200 starts the next roll at
    // 200.
    oldNum = now;
}

std::string TopBarCounter::calc(int64_t size) {
    constexpr int64_t kThousand = 1000;
    constexpr int64_t kMillion = 1000000;
    constexpr int64_t kBillion = 1000000000;
    // 1234567890 gives 1b234m567k: the rest below a billion holds 234 millions, the rest below a
    // million 567 thousands.
    if (size >= kBillion)
        return std::to_string(size / kBillion) + "b" + std::to_string(size % kBillion / kMillion) + "m" +
               std::to_string(size % kMillion / kThousand) + "k";
    // The parts are not padded with zeros: 1002003 gives 1m2k.
    if (size >= kMillion)
        return std::to_string(size / kMillion) + "m" + std::to_string(size % kMillion / kThousand) + "k";
    if (size >= kThousand) return std::to_string(size / kThousand) + "k";
    return std::to_string(size);
}
