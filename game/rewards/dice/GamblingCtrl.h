#pragma once
// The item dice gamble's button in the node map's entrance column: hides the map, plays the
// gamble's music and opens the item dice window; closing it brings the map and the lobby music back.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"

class GamblingCtrl : public engine::Behaviour {
  public:
    static constexpr float kPopTime = 0.5f;
    static constexpr int kReturnMapValue = 24;

    engine::Ref<engine::ui::Button> _btnGambling;
    int playTimes = 0;
    int fullVideoCount = 0;

    void Awake() override;
    void OnDestroy() override;

    void OnBtn();
    // Pops the button in when it is hidden.
    void SetActive();

  private:
    void OnItemDiceCount(const std::any& count);
    void OnReturnMap(const std::any& value);
};
