#pragma once
// The list of the world map's countries, one row per country while the window is shown. A row is a
// copy of the row template whose CountrySlotBase is given its country.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "map/config/Country.h"
#include "ui/WindowBase.h"

// The component of a country row.
class CountrySlotBase : public engine::Behaviour {
  public:
    virtual void Init(const Country& country) = 0;
};

class StageOverviewWindow : public WindowBase {
  public:
    engine::Ref<engine::GameObject> countryRowTemplate;
    engine::Ref<engine::ui::RectTransform> container;

    void OnEnable() override;
    void OnDisable() override;
    // Always hides at once, whatever isFade says.
    void Hide(bool isFade = true, float fadeTime = kFadeTime, std::function<void()> call = nullptr) override;
    void OnBtn_Close();
};
