#pragma once
// A text countdown to a local date and time: "mm:ss", with the whole hours in front ("hh:mm:ss")
// while an hour or more is left. The text is refreshed ten times a second; at the end it stays at
// zero and the callback runs once. Hidden before its end, a countdown never calls back.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Text.h"

class CountDownCtl : public engine::Behaviour {
  public:
    static constexpr float kRefreshSeconds = 0.1f;

    engine::Ref<engine::ui::Text> text_time;
    engine::DateTime endTime;
    engine::DateTime nowTime;
    std::function<void()> call;
    float timeCount = 0;

    void Init(engine::DateTime end, std::function<void()> onEnd = nullptr);
    void Hide() { gameObject()->SetActive(false); }
    void Update() override;
    void OnDisable() override { call = nullptr; }

    // The text of a remaining time.
    static std::string TimeText(engine::TimeSpan left);

  private:
    void Refresh();
};
