#pragma once
// The behaviour of the top bar's balance counters: the balance in compact form (calc), rolled over
// one second to its new value whenever the store announces a change, and a button. The subclasses
// name the balance, its event and the button's action.
#include <any>
#include <cstdint>
#include <string>

#include "core/GameEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

class TopBarCounter : public engine::Behaviour {
  public:
    static constexpr float kRollTime = 1.0f;

    engine::Ref<engine::ui::Text> _text;
    // The value last shown as final.
    int64_t oldNum = 0;

    void Awake() override;
    void Start() override;

    // The compact text: 999, 1k, 12k, 1m0k, 1b0m0k (thousands, millions and billions truncated);
    // below 1000, negative values included, the plain number.
    static std::string calc(int64_t size);

  protected:
    virtual engine::ui::Button* CounterButton() const = 0;
    virtual GameEvent CounterEvent() const = 0;
    virtual int64_t CurrentValue() const = 0;
    virtual void OnClick() = 0;

  private:
    void OnButton() { OnClick(); }
    void OnValueChanged(const std::any&);
    // A new change stops the roll of the one before; the new roll starts from the final value.
    engine::TweenerPtr roll_;
};
