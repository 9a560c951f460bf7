#pragma once
// The stage editor's palettes: the numbered balls, the tables and the obstacles that can be placed.
// A click on an item sends its message by name up the item's parents: "OnSampleBallClicked" with
// the ball number, "OnSampleTableClicked" with the table id, "OnSampleObstacleClicked" with the
// obstacle type. The editor takes them through a PaletteReceiver on an ancestor of the palettes.
// Each palette lists only what the game can build: tables with a row, obstacles with a template.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
}

class PaletteReceiver : public engine::Behaviour {
  public:
    std::map<std::string, std::function<void(int)>, std::less<>> handlers;

    // The first receiver on from or one of its parents with a handler of that name takes the
    // message; false (logged) when none does.
    static bool SendMessageUpwards(engine::GameObject* from, std::string_view name, int value);
};

// One palette item: a button that sends message with value when clicked.
class SampleItem : public engine::Behaviour {
  public:
    std::string message;
    int value = 0;
    engine::Ref<engine::ui::Button> btn;

    void OnClicked();
};

class SampleBallsContainer : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> ballContainer;
    std::vector<engine::Ref<SampleItem>> items;

    // A strip of the balls 1 to 15 (no cue ball) under parent, at position.
    static SampleBallsContainer* Create(engine::Transform* parent, engine::Vector2 position);
    void Start() override;
};

class SampleTableContainer : public engine::Behaviour {
  public:
    static constexpr int kLastTableID = 7;
    engine::Ref<engine::Transform> tableContainer;
    std::vector<engine::Ref<SampleItem>> items;

    static SampleTableContainer* Create(engine::Transform* parent, engine::Vector2 position);
    // The table ids 1 to 7 that have a table row, in order.
    static std::vector<int> TableIDs();
    void Start() override;
};

class SampleObstacleContainer : public engine::Behaviour {
  public:
    int maxCount = 116;
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::ui::Button> _btnClose;
    std::vector<engine::Ref<SampleItem>> items;

    // A window over parent (hidden) with its close button.
    static SampleObstacleContainer* Create(engine::Transform* parent);
    // 128, 135, then 75 up to maxCount (without 128), then 1 to 74.
    static std::vector<int> ObstacleOrder(int maxCount);
    // Those of the order that have an obstacle template.
    static std::vector<int> BuildableObstacles(int maxCount);
    void Start() override;
    void Hide();
};
