#pragma once
// One boss of a building's boss list: head and colour frame, mode, stars, price and the play button,
// locked until the boss before it in the list has a star; greyed while the list itself is closed.
#include <array>
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/LocalData_Boss.h"

class BossSlot : public engine::Behaviour {
  public:
    using ChallengeEvent = std::function<void(std::shared_ptr<BossConfig>)>;

    std::shared_ptr<BossConfig> config;
    ChallengeEvent onChallengeEvent;
    int startNum = 0;

    std::array<engine::Ref<engine::GameObject>, 3> starBackgrounds;
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    engine::Ref<engine::ui::Image> head;
    engine::Ref<engine::ui::Image> colorFrame;
    engine::Ref<engine::ui::Text> stage_text;
    engine::Ref<engine::ui::Text> mode_text;
    engine::Ref<engine::ui::Text> price_text;
    engine::Ref<engine::ui::Button> btnPlay;
    engine::Ref<engine::ui::Text> play_text;
    engine::Ref<engine::GameObject> activeExtra;
    engine::Color unlockedColor = engine::Color::white;
    engine::Color lockedColor = engine::Color::white;
    engine::Ref<engine::ui::Text> need_text;
    engine::Ref<engine::Animator> lockAnimator;

    void Awake() override;

    void Init(std::shared_ptr<BossConfig> boss, int star, bool isUnlock, ChallengeEvent callback);
    void OnBtn_Challenge();
    void SetActive(bool active);
    void Unlock();
};
