#pragma once
// The world map's route lines and the light that travels along them. Every child of lineContainer is
// a RouteLine named "<start>_<end>" by the two country ids (0 for the start of the journey, before
// the first country); ShowLine shows one, sends the light from the start country's anchor to the end
// country's in 1.5 s and runs the end action 1.8 s after the start.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "worldmap/RouteLine.h"

class CountrySlot;

class MapLineCtl : public engine::Behaviour {
  public:
    static constexpr float kTravelTime = 1.5f;
    static constexpr float kEndTime = 1.8f;

    engine::Ref<engine::Transform> lightPoint;
    engine::Ref<engine::Transform> lineContainer;
    // Holds back taps while the light travels.
    engine::Ref<engine::GameObject> mask;
    // The map's country slots, whose anchors the light travels between.
    std::vector<engine::Ref<CountrySlot>> countrySlots;

    std::map<int, std::map<int, engine::Ref<RouteLine>>> lineDict;
    engine::Ref<RouteLine> line;
    std::function<void()> call;

    void Awake() override { ReadLines(); }

    // The line of that pair, or null.
    RouteLine* GetLine(int start, int end);
    // Stores the action and starts the travel. A pair without a line is logged and its action runs
    // at once.
    void ShowLine(int start, int end, std::function<void()> action);
    engine::Routine Handler(int start, int end);
    void HideLine();

  private:
    void ReadLines();
    engine::Transform* SignOf(int countryID) const;
};
