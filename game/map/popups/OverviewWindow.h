#pragma once
// The stage overview (UIMgr.overviewWindow): the picture of the country whose stages are in the
// middle of its stage list, and a button to the cue and table window.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"
#include "map/config/Country.h"
#include "ui/WindowBase.h"

class OverviewWindow : public WindowBase {
  public:
    static inline const std::string kCountryIconFolder = "Textures/OverviewWindow/CountryIcon/";

    engine::Ref<engine::GameObject> cupShow;
    // The stage list of the overview.
    engine::Ref<engine::Behaviour> stageScroll;
    engine::Ref<engine::ui::Image> img_country;

    void SetCountry(const Country& country);
    void OnBtn_Close();
    void OnBtn_Cue();
};
