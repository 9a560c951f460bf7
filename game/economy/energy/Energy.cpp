/*
 * Reads the energy as text from the Lua side, parses it and shows it as a bar, a fraction and a
 * countdown. Update polls on a timer instead of waiting for an event, while the warning is set
 * apart from this, in OnEnable. A reading that is no whole number leaves the display as it was.
 */
#include "economy/energy/Energy.h"

#include <string>

#include "core/TextParse.h"
#include "data/config/LocalData_User.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "script/LuaTools.h"

void Energy::Start() {
    if (addPhy) addPhy->onClick.AddListener(this, &Energy::OnAddPhy);
}

void Energy::OnEnable() {
    const std::optional<int> energy = CurrentPhy();
    if (energy && warning) warning->SetActive(*energy < kWarningBelow);
}

void Energy::Update() {
    // With the defaults of 0 and 1 the first refresh comes after about a second of frame time. The
    // frame that finds the time reached refreshes and adds nothing.
    if (currentTime < reflashTime) {
        currentTime += engine::Time::deltaTime();
        return;
    }
    currentTime = 0;
    Refresh();
}

void Energy::Refresh() {
    const std::optional<int> energy = CurrentPhy();
    if (!energy) return;
    const int full = LocalData_User::Default_Phy;
    if (nextTime) {
        const bool counting = *energy < full;
        nextTime->gameObject()->SetActive(counting);
        if (counting) nextTime->SetText(LuaTools::Instance().GetNextPhyTime().value_or(""));
    }
    // The test of full keeps a zero out of the division; 5 points of 20 put the slider at 0.25.
    if (powerSlider && full > 0)
        powerSlider->SetValue(static_cast<float>(*energy) / static_cast<float>(full));
    if (currentEnergy) currentEnergy->SetText(std::to_string(*energy) + "/" + std::to_string(full));
}

std::optional<int> Energy::CurrentPhy() {
    const std::optional<std::string> text = LuaTools::Instance().GetCurrentPhy();
    std::optional<int> energy = text ? ParseInt32(*text) : std::nullopt;
    if (!energy) engine::Log::Errorf("Energy: GetCurrentPhy gave \"{}\", no whole number", text.value_or(""));
    return energy;
}

void Energy::OnAddPhy() {
    LuaTools::Instance().ShowAddPhyByAds();
}
