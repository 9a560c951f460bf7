/*
 * Reads the clock at intervals and shows the time left until nowTime reaches endTime, which also
 * ends the updates.
 */
#include "ui/widgets/CountDownCtl.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

void CountDownCtl::Init(engine::DateTime end, std::function<void()> onEnd) {
    gameObject()->SetActive(true);
    nowTime = engine::Clock::Now();
    endTime = end;
    call = std::move(onEnd);
    Refresh();
}

void CountDownCtl::Update() {
    if (nowTime >= endTime) return;
    timeCount += engine::Time::deltaTime();
    if (timeCount < kRefreshSeconds) return;
    timeCount = 0;
    nowTime = engine::Clock::Now();
    if (nowTime >= endTime) {
        // Holds the remaining time at exactly zero, even when the clock has run past the end.
        nowTime = endTime;
        if (auto done = std::move(call)) {
            // Cleared before the call, so a callback that starts a new countdown through Init
            // keeps its new call.
            call = nullptr;
            done();
        }
    }
    Refresh();
}

std::string CountDownCtl::TimeText(engine::TimeSpan left) {
    // Whole hours, so a day or more still reads right ("25:00:00").
    const int64_t hours = left.Ticks() / engine::TimeSpan::TicksPerHour;
    // 3725 seconds give "01:02:05" and 125 seconds give "02:05".
    std::string text = hours > 0 ? engine::text::Format("{0:00}:", hours) : "";
    return text + engine::text::Format("{0:00}:{1:00}", left.Minutes(), left.Seconds());
}

void CountDownCtl::Refresh() {
    if (text_time) text_time->SetText(TimeText(endTime - nowTime));
}
